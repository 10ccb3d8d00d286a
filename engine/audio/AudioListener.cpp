/*
 * Registers the listener while it is enabled; on disabling, a missing audio service is simply
 * skipped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"

namespace engine {

void AudioListener::onEnable() {
    host().service<Audio>().add(*this);
}

void AudioListener::onDisable() {
    if (auto* audio = host().findService<Audio>()) audio->remove(*this);
}

} // namespace engine
