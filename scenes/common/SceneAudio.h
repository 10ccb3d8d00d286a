// The game's sounds, made once by the synthesiser and shared by every scene that plays them.
#pragma once

#include "engine/audio/AudioClip.h"

namespace scenes::audio {

engine::AudioClipPtr menuMusic();
engine::AudioClipPtr buttonClick();

// The gameplay scenes' sounds.
engine::AudioClipPtr gameplayMusic();
engine::AudioClipPtr winJingle();
engine::AudioClipPtr loseJingle();
// A bright ping for a passed ring or checkpoint, and a rising whoosh for a speed pad.
engine::AudioClipPtr ringChime();
engine::AudioClipPtr boostWhoosh();

} // namespace scenes::audio
