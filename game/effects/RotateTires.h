// Turns its object about one of its own axes at `speed` degrees per second of game time.
#pragma once

#include "engine/core/Behaviour.h"

class RotateTires : public engine::Behaviour {
public:
    enum class RotateType { Rotate_X = 0, Rotate_Y = 1, Rotate_Z = 2 };

    RotateType rotation = RotateType::Rotate_X;
    float speed = 180;

protected:
    void update() override;
};
