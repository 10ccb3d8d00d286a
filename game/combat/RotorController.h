// Spins a rotor about one of its local axes at the speed the helicopter feeds it (degrees per
// second, 0 … 3000); it keeps its last speed between feeds.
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
    void SetRotarSpeed(float value);

protected:
    void start() override;
    void update() override;
};

} // namespace Heliwing::Controllers
