// A checkpoint ring: the player's first pass plays its sound, hides the ring, shows its passing
// effect (the first child) and the next checkpoint, and removes it 3 s of game time later.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RingCheckPoint : public engine::Behaviour {
public:
    // The checkpoint to reveal when this one is passed.
    engine::Ref<engine::Object> nextPoint;
    bool once = false;
    engine::Ref<engine::AudioSource> _audio;

protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Pass();
};
