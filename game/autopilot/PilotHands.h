// The autopilot's hands: everything it does goes through the input service the way the desktop
// devices feed it (keys held, the mouse pressed and let go on a button, fingers on the on-screen
// driving controls), queued for the next frame. Nothing else is touched.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace autopilot {

// Which of the player's controls drive a car or a boat.
enum class DriveWith { Keys, Buttons, Wheel };

// One frame of driving: gas, brake (also reverse from a standstill), steering -1 left .. 1 right.
struct DriveCommand {
    bool gas = false;
    bool brake = false;
    float steer = 0;
};

class PilotHands {
public:
    explicit PilotHands(engine::Host& host) : host_(host) {}

    // Holds the controls for the next frame.
    void drive(const DriveCommand& command, DriveWith with);
    // A key held down or let go (the helicopter's keys).
    void holdKey(engine::Key key, bool down);
    // Turns the mouse wheel by notches for the next frame; > 0 is away from the player.
    void scrollWheel(float notches);
    // Presses the mouse on the object's screen centre now; the press is let go at the next
    // `lift` (one frame later), which is what a tap is.
    void tap(const engine::Object& object);
    // Taps the named button if a tap would reach it; false when it would not.
    bool tapNamed(const std::string& name);
    // Lets go of a tap in progress; true when there was one.
    bool lift();
    bool tapping() const { return tapping_; }
    // Every key, finger and press let go.
    void releaseAll();

private:
    void finger(int slot, bool down, const char* control);
    void turnWheel(float steer);

    engine::Host& host_;
    std::array<bool, 4> fingers_{};
    std::map<engine::Key, bool> keys_;
    bool wheelHeld_ = false;
    bool tapping_ = false;
    engine::Vec2 tapAt_{0, 0};
};

} // namespace autopilot
