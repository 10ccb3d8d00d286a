// The hum of a car's or a boat's engine: a looping engine sound on the vehicle whose pitch and
// loudness follow the throttle and the speed, easing toward them so a tap on the gas is heard as a rev
// rather than a click. An engine stopped (a race finished, a goal reached) falls back to idle.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class VehicleEngineSound : public engine::Behaviour {
public:
    // The looping engine sound (set in the scene).
    engine::Ref<engine::AudioSource> engine;
    float idlePitch = 0.7f;
    float fullPitch = 1.7f;
    float idleVolume = 0.18f;
    float fullVolume = 0.5f;
    // m/s at which the engine sings at full pitch.
    float topSpeed = 18.0f;
    // How quickly the sound follows, per second.
    float response = 6.0f;

    // 0 idle .. 1 flat out: how hard the engine works now (0.4 of it the throttle, 0.6 the speed).
    float Load() const { return load_; }

protected:
    void update() override;

private:
    float load_ = 0;
};
