// The menus' sounds, made once by the synthesiser and shared by every scene that plays them.
#pragma once

#include "engine/audio/AudioClip.h"

namespace scenes::audio {

engine::AudioClipPtr menuMusic();
engine::AudioClipPtr buttonClick();

} // namespace scenes::audio
