// Plays the audio source of its object over and over, `time` seconds of game time apart, each
// play restarting the sound, for as long as the object stays active.
#pragma once

#include "engine/core/Behaviour.h"

class SoundController : public engine::Behaviour {
public:
    float time = 0;

protected:
    void start() override;

private:
    engine::Sequence PlaySound();
};
