// The autopilot's hands: everything it does goes through the input service the way the desktop
// devices feed it (keys held, the mouse pressed and let go on a button, fingers on the on-screen
// driving controls), queued for the next frame. Nothing else is touched.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "game/autopilot/PilotControls.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace autopilot {

class PilotHands : public PilotControls {
public:
    explicit PilotHands(engine::Host& host) : host_(host) {}

    void drive(const DriveCommand& command, DriveWith with) override;
    void holdKey(engine::Key key, bool down) override;
    void scrollWheel(float notches) override;
    // Presses the mouse on the object's screen centre now; the press is let go at the next
    // `lift` (one frame later), which is what a tap is.
    void tap(const engine::Object& object);
    // Taps the named button if a tap would reach it; false when it would not.
    bool tapNamed(const std::string& name);
    // Lets go of a tap in progress; true when there was one.
    bool lift();
    bool tapping() const { return tapping_; }
    void releaseAll() override;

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
