/*
 * Maps the stored integer to a style by explicit cases, so an unlisted number never becomes an
 * invalid enum value.
 */
#include "kits/vehicles/VehicleSettings.h"

namespace kits::vehicles {

MobileControlStyle VehicleSettings::style() const {
    switch (mobileControlStyle) {
    case 1:
        return MobileControlStyle::Tilt;
    case 2:
        return MobileControlStyle::SteeringWheel;
    default:
        return MobileControlStyle::Buttons;
    }
}

} // namespace kits::vehicles
