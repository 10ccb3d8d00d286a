/*
 * Gives the vehicle a quiet, low-pitched looping source, then a sound component linked to it.
 */
#include "scenes/common/EngineHum.h"

#include "engine/audio/AudioSource.h"
#include "game/effects/VehicleEngineSound.h"

namespace scenes {

VehicleEngineSound& addEngineHum(engine::Object& vehicle, engine::AudioClipPtr clip) {
    auto& source = vehicle.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = std::move(clip), .volume = 0.18f, .pitch = 0.7f, .loop = true, .playOnAwake = true});
    auto& hum = vehicle.addComponent<VehicleEngineSound>();
    // The hum drives this source, so the link is set before returning.
    hum.engine = &source;
    return hum;
}

} // namespace scenes
