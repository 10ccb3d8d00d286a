// A child's hands between a pilot's intent and the player's controls: each change the pilot
// means reaches its key only after the child's reaction delay (drawn afresh for every change, in
// the order the changes were meant), a steering key comes up later still (the overshoot), the
// gas follows the child's habit (held down throughout, or let go a moment every second), and a
// panic lets every key go at once. Everything else it passes on to the real hands.
#pragma once

#include <deque>
#include <map>

#include "game/autopilot/ChildModel.h"
#include "game/autopilot/PilotHands.h"

namespace engine {
class Host;
}

namespace autopilot {

class ChildHands : public PilotControls {
public:
    ChildHands(engine::Host& host, ChildModel& child);

    void drive(const DriveCommand& command, DriveWith with) override;
    void holdKey(engine::Key key, bool down) override;
    void scrollWheel(float notches) override;
    void releaseAll() override;

    // Whether the key is down at the game's end of the hands now (after delay, habit, panic).
    bool held(engine::Key key) const;

private:
    struct Change {
        double due;
        bool down;
    };
    // One key's way from the child's mind to the keyboard.
    struct KeyLine {
        bool meant = false;
        bool reached = false;
        double lastDue = 0;
        std::deque<Change> pending;
        bool out = false;
    };
    // Runs the key's line on to now and returns what reaches the game.
    bool pass(engine::Key key, bool meant, bool steering, bool gas);
    double now() const;

    engine::Host& host_;
    ChildModel& child_;
    PilotHands hands_;
    std::map<engine::Key, KeyLine> lines_;
};

} // namespace autopilot
