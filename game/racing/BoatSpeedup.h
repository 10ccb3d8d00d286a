// A speed pad: any vehicle of the kit (the player's or an opponent's, car or boat) that touches
// it gets a push along its motion a tenth of a second later, the size of the level's boost.
// No once-flag: every contact pushes again.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BoatSpeedup : public engine::Behaviour {
public:
    // The vehicle that last touched the pad.
    engine::Ref<engine::Object> temp;
    engine::Ref<engine::AudioSource> _audio;

    void StopSound();

protected:
    // The kit's push takes its size from the level's play record.
    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
