// The running time and the level's par time on the in-play interface, so a child can see how
// close the drive is to three stars.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class LevelClockText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> runningTime;
    engine::Ref<engine::Text> parTime;

protected:
    // The par is read from the gameplay screen once it has started.
    void start() override;
    void update() override;
};
