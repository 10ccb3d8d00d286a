/*
 * Resets host-wide time, audio and sleep settings for the menus; it works on the host passed in
 * and keeps no state.
 */
#include "game/menus/MenuScreen.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace menus {

void ResumeNormalPlay(engine::Host& host) {
    host.time().setTimeScale(1);
    host.service<engine::Audio>().setPause(false);
}

void MusicToFullVolume(engine::Host& host, std::string_view owner) {
    engine::Object* music = host.find("AudioSource");
    auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    // A missing object and an object without an AudioSource end in the same log entry, and the
    // menu carries on with the volume unchanged.
    if (!source) {
        engine::Log::error(std::string(owner) + ": the scene has no object named \"AudioSource\" with a sound");
        return;
    }
    source->setVolume(1);
}

void KeepScreenAwake(engine::Host& host) {
    host.service<engine::PlatformServices>().app().setSleepTimeout(engine::AppServices::NeverSleep);
}

} // namespace menus
