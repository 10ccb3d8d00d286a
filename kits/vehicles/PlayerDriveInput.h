// The player's driving input as one DriveInput: keys (Up/W gas, Down/S brake and reverse,
// Left/A and Right/D steer, Space handbrake), a game pad (left stick steers, right trigger or A
// gas, left trigger or B brake and reverse) and, by the mobile-control style, the on-screen
// controls: virtual buttons "Gas", "Brake", "Left", "Right" (buttons style), device tilt
// (tilt style) or the virtual axis "Steering" (steering-wheel style); "Gas" and "Brake" drive in
// every style. Keys and the pad work in every style too. Sources add up, clamped to range.
// The steering of the keys and of the on-screen arrow buttons is on or off; `readParts` keeps it
// apart so a vehicle can swing it in over a moment (KeySteering) before adding the rest.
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

    struct Parts {
        // Everything, with `drive.steer` from the analogue sources only (pad stick, tilt, wheel).
        DriveInput drive;
        // The on/off steering of keys and arrow buttons, -1..1.
        float onOffSteer = 0;
    };
    static Parts readParts(const engine::Input& input, MobileControlStyle style);
    // Both steerings added, as they stand this step.
    static DriveInput read(const engine::Input& input, MobileControlStyle style);
};

} // namespace kits::vehicles
