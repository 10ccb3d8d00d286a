// Spins its object about one local axis without visible end, handing the motion to the
// tweening facility before the object's first frame.
#pragma once

#include "engine/core/Behaviour.h"

class LoopRotate : public engine::Behaviour {
public:
    enum class rotateType { xRotate = 0, yRotate = 1, zRotate = 2, xRotateOpposite = 3, yRotateOpposite = 4, zRotateOpposite = 5 };

    rotateType movement = rotateType::xRotate;
    float speed = 0;

protected:
    void start() override;
};
