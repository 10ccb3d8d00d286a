/*
 * Carries the finger list from frame to frame: startFrame drops lifted touches and resets the
 * rest, then press, move and release change them. A Deferred result leaves the list untouched, so
 * the event has to be offered again in a later frame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {
namespace {
bool lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}
} // namespace

Touch* TouchTracker::find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchTracker::startFrame() {
    // Erasing comes first, since the loop below would turn lifted touches Stationary and keep them
    // listed.
    std::erase_if(touches_, lifted);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    beganThisFrame_.clear();
}

TouchTracker::Result TouchTracker::press(int fingerId, Vec2 position) {
    if (Touch* t = find(fingerId)) {
        if (lifted(*t)) return Result::Deferred; // the same finger again: next frame
        return move(fingerId, position);         // a repeated down: the finger is already here
    }
    bool anyDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !lifted(t); });
    // The role is not inherited: if finger 1 lands, then 2, and 1 lifts, there is no primary until
    // a finger lands with no other down.
    if (!anyDown) primary_ = fingerId;
    touches_.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
    beganThisFrame_.push_back(fingerId);
    return Result::Applied;
}

TouchTracker::Result TouchTracker::move(int fingerId, Vec2 position) {
    Touch* t = find(fingerId);
    if (!t || lifted(*t)) return Result::Ignored;
    if (t->position == position) return Result::Ignored;
    // Moves within a frame add up: x going 10 to 14 to 20 gives 4 + 6 = 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return Result::Applied;
}

TouchTracker::Result TouchTracker::release(int fingerId, Vec2 position, bool cancelled) {
    Touch* t = find(fingerId);
    if (!t || lifted(*t)) return Result::Ignored;
    if (std::find(beganThisFrame_.begin(), beganThisFrame_.end(), fingerId) != beganThisFrame_.end())
        return Result::Deferred;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    if (primary_ == fingerId) primary_.reset();
    return Result::Applied;
}

} // namespace engine
