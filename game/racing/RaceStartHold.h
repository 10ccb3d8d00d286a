// Holds the player's vehicle still during the race countdown (keys work on the desktop even
// while the on-screen controls are hidden) and hands it to the player at go. In a level without
// a race start it does nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kits::vehicles {
class VehicleController;
}

class RaceStartHold : public engine::Behaviour {
public:
    engine::Ref<kits::vehicles::VehicleController> vehicle;

protected:
    void start() override;
    void fixedUpdate() override;
};
