// The rotor sound's pitch follows the engine: silent at 0, normal at full engine.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Heliwing::Controllers {

class HelicopterSoundController : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> HelicopterSound;
    float MaxPitch = 1.2f;

    void ProgressAudio(float engineValue);
};

} // namespace Heliwing::Controllers
