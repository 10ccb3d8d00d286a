/*
 * Turns a pilot's wishes into late key states: `drive` and `holdKey` run each key through `pass`,
 * which queues changes of mind and lets them out when due, and the result goes to the real hands.
 * A queue moves on only when its key is passed again, so wishes must be repeated every frame.
 */
#include "game/autopilot/ChildHands.h"

#include <algorithm>

#include "engine/core/Host.h"

namespace autopilot {

namespace {

using engine::Key;

bool isSteeringKey(Key key) {
    return key == Key::LeftArrow || key == Key::RightArrow || key == Key::Q || key == Key::E;
}
bool isGasKey(Key key) {
    return key == Key::UpArrow || key == Key::W;
}

} // namespace

ChildHands::ChildHands(engine::Host& host, ChildModel& child) : host_(host), child_(child), hands_(host) {}

double ChildHands::now() const {
    return host_.time().realTimeAsDouble();
}

bool ChildHands::pass(Key key, bool meant, bool steering, bool gas) {
    KeyLine& line = lines_[key];
    const double t = now();
    if (meant != line.meant) {
        line.meant = meant;
        double due = t + child_.reactionDelay();
        if (!meant && steering) due += child_.overshoot();
        // A later change never overtakes an earlier one.
        due = std::max(due, line.lastDue);
        // Keeps `pending` sorted by due time. A press due at 1.4 and a release drawn for 1.3 both
        // fall due at 1.4, so one call takes both and the key stays up.
        line.lastDue = due;
        line.pending.push_back({due, meant});
    }
    while (!line.pending.empty() && line.pending.front().due <= t) {
        line.reached = line.pending.front().down;
        line.pending.pop_front();
    }
    // Panic and the cautious gap only mask the output; `reached` survives them, so a key still
    // meant down returns afterwards.
    line.out = line.reached && !child_.panicking() && !(gas && child_.offGas());
    return line.out;
}

void ChildHands::drive(const DriveCommand& c, DriveWith with) {
    // A child pressing the gas out of habit still lets it go to brake.
    const bool gas = child_.habit() == ThrottleHabit::Full ? !c.brake : c.gas;
    DriveCommand out;
    out.gas = pass(Key::UpArrow, gas, false, true);
    out.brake = pass(Key::DownArrow, c.brake, false, false);
    // A steer within 0.2 of zero presses neither key. Overshoot can leave both down during a
    // reversal, which steers straight.
    const bool right = pass(Key::RightArrow, c.steer > 0.2f, true, false);
    const bool left = pass(Key::LeftArrow, c.steer < -0.2f, true, false);
    // A child's steering is all or nothing, on the keys, the buttons and the wheel alike.
    out.steer = right == left ? 0.0f : right ? 1.0f : -1.0f;
    hands_.drive(out, with);
}

void ChildHands::holdKey(Key key, bool down) {
    const bool gas = isGasKey(key);
    if (gas && child_.habit() == ThrottleHabit::Full) down = true;
    hands_.holdKey(key, pass(key, down, isSteeringKey(key), gas));
}

void ChildHands::scrollWheel(float notches) {
    hands_.scrollWheel(notches);
}

void ChildHands::releaseAll() {
    // Letting go here skips the reaction delay and drops queued changes.
    for (const auto& [key, line] : lines_)
        if (line.out) hands_.holdKey(key, false);
    lines_.clear();
    hands_.releaseAll();
}

bool ChildHands::held(Key key) const {
    const auto line = lines_.find(key);
    return line != lines_.end() && line->second.out;
}

} // namespace autopilot
