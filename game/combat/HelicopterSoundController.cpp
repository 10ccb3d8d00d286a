/*
 * Uses the engine value as the pitch, held between 0 and MaxPitch: 1.5 gives 1.2 by default.
 */
#include "game/combat/HelicopterSoundController.h"

#include <algorithm>

namespace Heliwing::Controllers {

void HelicopterSoundController::ProgressAudio(float engineValue) {
    if (auto* sound = HelicopterSound.get()) sound->setPitch(std::clamp(engineValue, 0.0f, MaxPitch));
}

} // namespace Heliwing::Controllers
