// Bobs its object along one local axis between where it starts and `floatvalue` further,
// one way per `time` seconds, through the tweening facility.
#pragma once

#include "engine/core/Behaviour.h"

class FloatingEffect : public engine::Behaviour {
public:
    enum class moveType { xMove = 0, yMove = 1, zMove = 2 };

    moveType movement = moveType::xMove;
    float floatvalue = 1;
    float time = 1;

    void startMove();

protected:
    void start() override { startMove(); }
};
