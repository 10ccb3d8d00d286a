// The player's driving input as one DriveInput: keys (Up/W gas, Down/S brake and reverse,
// Left/A and Right/D steer, Space handbrake), a game pad (left stick steers, right trigger or A
// gas, left trigger or B brake and reverse) and, by the mobile-control style, the on-screen
// controls: virtual buttons "Gas", "Brake", "Left", "Right" (buttons style), device tilt
// (tilt style) or the virtual axis "Steering" (steering-wheel style); "Gas" and "Brake" drive in
// every style. Keys and the pad work in every style too. Sources add up, clamped to range.
#pragma once

#include "kits/vehicles/DriveInput.h"
#include "kits/vehicles/MobileControlStyle.h"

namespace engine {
class Input;
}

namespace kits::vehicles {

class PlayerDriveInput {
public:
    // Gamepad axes as the desktop reports a standard pad.
    static constexpr int padSteerAxis = 0;
    static constexpr int padBrakeAxis = 4;
    static constexpr int padGasAxis = 5;
    // Tilt: sideways gravity (in g) that gives full lock; below the dead zone the car runs straight.
    static constexpr float tiltFullLock = 0.5f;
    static constexpr float tiltDeadZone = 0.05f;
    static constexpr float padDeadZone = 0.15f;

    static DriveInput read(const engine::Input& input, MobileControlStyle style);
};

} // namespace kits::vehicles
