// The player's controls as a level pilot holds them. What the pilot means to hold goes through
// one of these on its way to the game: straight to the input (`PilotHands`, the autopilot's
// perfect hands) or through a child's hands first (`ChildHands`: late, overshooting, panicking).
#pragma once

#include "engine/input/Key.h"

namespace autopilot {

// Which of the player's controls drive a car or a boat.
enum class DriveWith { Keys, Buttons, Wheel };

// One frame of driving: gas, brake (also reverse from a standstill), steering -1 left .. 1 right.
struct DriveCommand {
    bool gas = false;
    bool brake = false;
    float steer = 0;
};

class PilotControls {
public:
    virtual ~PilotControls() = default;
    // Holds the driving controls for the next frame.
    virtual void drive(const DriveCommand& command, DriveWith with) = 0;
    // A key held down or let go (the helicopter's keys).
    virtual void holdKey(engine::Key key, bool down) = 0;
    // Turns the mouse wheel by notches for the next frame; > 0 is away from the player.
    virtual void scrollWheel(float notches) = 0;
    // Every key, finger and press let go now.
    virtual void releaseAll() = 0;
};

} // namespace autopilot
