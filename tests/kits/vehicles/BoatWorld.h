// A lake for the boat tests: a headless host, the water surface, and toy boats on it.
#pragma once

#include "engine/core/Host.h"
#include "kits/vehicles/BoatController.h"
#include "kits/vehicles/ToyBoatBuilder.h"
#include "kits/vehicles/WaterSurface.h"
#include "tests/support/TestHost.h"

namespace vehicletest {

struct BoatWorld {
    testsupport::TestHost host;
    kits::vehicles::WaterSurface* water = nullptr;

    BoatWorld() { water = &host.createObject("Water").addComponent<kits::vehicles::WaterSurface>(); }

    kits::vehicles::BoatController& boat(engine::Vec3 at = {0, 0, 0}, float yawDegrees = 0,
                                         const std::string& tag = "Player") {
        kits::vehicles::ToyBoatParams p;
        p.tag = tag;
        p.position = at;
        p.rotation = engine::math::euler({0, yawDegrees, 0});
        engine::Object& o = kits::vehicles::buildToyBoat(host, p);
        return *o.getComponent<kits::vehicles::BoatController>();
    }
    // Drives `boat` with `input` for `seconds` of game time (frames of 1/30 s).
    void drive(kits::vehicles::BoatController& b, const kits::vehicles::DriveInput& input, double seconds) {
        b.setExternalControl(true);
        b.setExternalInput(input);
        host.advanceSeconds(seconds, 1.0 / 30.0);
    }
};

} // namespace vehicletest
