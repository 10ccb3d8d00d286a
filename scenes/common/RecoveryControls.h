// The recovery of the car's and the boat's levels: the player's VehicleRecovery, the dimming
// panel it uses ("RecoveryFade", over the whole screen) and the reset button among the driving
// controls ("Reset", a hold button publishing the virtual button of the same name).
#pragma once

#include "engine/core/Host.h"
#include "scenes/common/GameplayScreen.h"

class VehicleRecovery;

namespace scenes {

// `standHeight`: how high above the course line the vehicle's origin is put.
VehicleRecovery& addVehicleRecovery(engine::Host& host, const GameplayScreen& screen, engine::Object& vehicle,
                                    float standHeight);

} // namespace scenes
