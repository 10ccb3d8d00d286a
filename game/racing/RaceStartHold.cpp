#include "game/racing/RaceStartHold.h"

#include "game/racing/StartRace.h"
#include "kits/vehicles/VehicleController.h"

void RaceStartHold::start() {
    if (!vehicle) vehicle = getComponent<kits::vehicles::VehicleController>();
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
