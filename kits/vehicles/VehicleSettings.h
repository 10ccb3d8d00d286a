// The package's shared settings, one per gameplay scene on an object named "VehicleSettings":
// its mobile-control style selects which on-screen or tilt input drives the vehicles.
#pragma once

#include "engine/core/Behaviour.h"
#include "kits/vehicles/MobileControlStyle.h"

namespace kits::vehicles {

class VehicleSettings : public engine::Behaviour {
public:
    // 0 on-screen buttons, 1 tilt, 2 on-screen steering wheel.
    int mobileControlStyle = 0;

    void setMobileControlStyle(MobileControlStyle style) { mobileControlStyle = static_cast<int>(style); }
    // A value outside the three styles counts as on-screen buttons.
    MobileControlStyle style() const;
};

} // namespace kits::vehicles
