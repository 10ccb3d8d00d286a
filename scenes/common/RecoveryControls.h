// The recovery of the car's and the boat's levels: the player's VehicleRecovery, the dimming
// panel it uses ("RecoveryFade", over the whole screen) and the reset button among the driving
// controls ("Reset", a hold button publishing the virtual button of the same name).
#pragma once

#include "engine/core/Host.h"
#include "scenes/common/GameplayScreen.h"

class VehicleRecovery;

namespace scenes {

struct RecoveryFit {
    // How high above the course line the vehicle's origin is put.
    float standHeight = 0.3f;
    // How near the course line progress counts (about half the width a vehicle may use), and
    // how far behind the furthest point reached the vehicle is put back: further than a vehicle
    // driven straight on past a bend gets along the way, so holding one key never wins a level.
    float reach = 4;
    float backOff = 5;
};

VehicleRecovery& addVehicleRecovery(engine::Host& host, const GameplayScreen& screen, engine::Object& vehicle,
                                    const RecoveryFit& fit);

} // namespace scenes
