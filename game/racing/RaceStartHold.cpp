#include "game/racing/RaceStartHold.h"

#include "engine/core/Host.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/VehicleController.h"

void RaceStartHold::start() {
    if (!vehicle) vehicle = getComponent<kits::vehicles::VehicleController>();
    // A level of the scene without a race start leaves the vehicle to the player at once.
    if (!host().findObjectOfType<StartRace>()) {
        setEnabled(false);
        return;
    }
    if (auto* v = vehicle.get()) {
        v->setExternalControl(true);
        v->setExternalInput(kits::vehicles::DriveInput{.brake = 1});
    }
}

void RaceStartHold::fixedUpdate() {
    const StartRace* race = StartRace::Static.get();
    if (!race || !race->started()) return;
    if (auto* v = vehicle.get()) v->setExternalControl(false);
    setEnabled(false);
}
