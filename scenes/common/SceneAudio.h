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
// Engine hums (looped; the vehicle's sound sets their pitch): a buzzy toy car, a deep boat motor.
engine::AudioClipPtr carEngine();
engine::AudioClipPtr boatEngine();
// The race countdown: a short beep for 3, 2 and 1 and a higher, longer one for go.
engine::AudioClipPtr countdownBeep();
engine::AudioClipPtr countdownGo();

} // namespace scenes::audio
