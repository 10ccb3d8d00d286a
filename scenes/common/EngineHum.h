// Gives a car or a boat its engine hum: a looping engine sound on the vehicle and the
// VehicleEngineSound that makes it follow the throttle and the speed.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

class VehicleEngineSound;

namespace scenes {

VehicleEngineSound& addEngineHum(engine::Object& vehicle, engine::AudioClipPtr clip);

} // namespace scenes
