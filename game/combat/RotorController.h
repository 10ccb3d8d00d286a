// Spins one rotor of the helicopter about a local axis at the speed the helicopter controller
// feeds it (degrees per second), keeping the other two rotation angles as they were built.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Heliwing::Controllers {

class RotorController : public engine::Behaviour {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis RotateAxis = Axis::X;
    float StartRotarSpeed = 0;
    float _rotarSpeed = 0;
    float rotateDegree = 0;
    engine::Vec3 OriginalRotate{0, 0, 0};

    float RotarSpeed() const { return _rotarSpeed; }
    // Kept within 0 … 3000.
    void SetRotarSpeed(float value);

protected:
    void start() override;
    void update() override;
};

} // namespace Heliwing::Controllers
