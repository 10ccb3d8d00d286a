/*
 * Turns device events into the keys, pointer events, touches, axes and motion that one frame sees.
 * The device-side setters only describe what happened; readDevices applies the pending events once
 * per host frame, in order, and then advances the named axes. Touch events that the tracker defers
 * wait at the front of the list for the next frame. Key state is kept twice: keys_ holds it as it
 * came, while boundKeys_ feeds the named axes and buttons and can lose a press through claimPress.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Vec3 xy0(Vec2 v) {
    return {v.x, v.y, 0};
}
Vec2 xy(const Vec3& v) {
    return {v.x, v.y};
}

} // namespace

Input::Input() : axes_(AxisTable::withDefaults()), virtual_(frame_) {}

float Input::gamepadAxis(int axis) const {
    return axis >= 0 && axis < gamepadAxisCount ? gamepad_[static_cast<std::size_t>(axis)] : 0.0f;
}

// --- Named input ---

bool Input::known(std::string_view name) const {
    return axes_.defined(name) || virtual_.axisExists(name) || virtual_.buttonExists(name);
}

void Input::reportUnknown(std::string_view name) const {
    // The insert fails for a name already in the set, so a query repeated every frame logs its
    // unknown name once.
    if (!reportedNames_.insert(std::string(name)).second) return;
    Log::error("Input axis or button \"" + std::string(name) + "\" is not set up");
}

float Input::getAxis(std::string_view name) const {
    // A virtual axis wins only while it is away from 0; at rest it lets the bound keys, mouse and
    // gamepad through.
    if (const VirtualAxis* v = virtual_.axis(name); v && v->value() != 0) return v->value();
    if (!known(name)) reportUnknown(name);
    return axes_.value(name);
}

float Input::getAxisRaw(std::string_view name) const {
    if (const VirtualAxis* v = virtual_.axis(name); v && v->value() != 0) return v->value();
    if (!known(name)) reportUnknown(name);
    return axes_.raw(name);
}

bool Input::getButton(std::string_view name) const {
    if (!known(name)) reportUnknown(name);
    return virtual_.buttonHeld(name) || axes_.held(name, boundKeys_);
}

bool Input::getButtonDown(std::string_view name) const {
    if (!known(name)) reportUnknown(name);
    // Compares with the number readDevices gave the current frame, the same one setKeyState stamps
    // on the keys.
    return virtual_.buttonDown(name) || axes_.pressedIn(name, boundKeys_, frame_.number);
}

bool Input::getButtonUp(std::string_view name) const {
    if (!known(name)) reportUnknown(name);
    return virtual_.buttonUp(name) || axes_.releasedIn(name, boundKeys_, frame_.number);
}

// --- Device side ---

void Input::setKey(Key key, bool down) {
    queue({DeviceEvent::Kind::Key, key, down});
}

void Input::setMousePosition(Vec2 position) {
    queue({DeviceEvent::Kind::MousePosition, Key::None, false, 0, xy0(position)});
}

void Input::addMouseMotion(Vec2 delta) {
    queue({DeviceEvent::Kind::MouseMotion, Key::None, false, 0, xy0(delta)});
}

void Input::addScroll(Vec2 notches) {
    queue({DeviceEvent::Kind::Scroll, Key::None, false, 0, xy0(notches)});
}

void Input::pressPointer(Vec2 position) {
    // The position goes first because applyKey reports the press at the mouse position known by
    // then.
    setMousePosition(position);
    setKey(Key::Mouse0, true);
}

void Input::releasePointer(Vec2 position) {
    setMousePosition(position);
    setKey(Key::Mouse0, false);
}

// Keeps the device's own list of fingers, changed at once and not when the event is applied, so
// that setTouches can compare with what was last reported. A finger that is down but not listed is
// added, even by a move.
void Input::rememberFinger(int fingerId, Vec2 position, bool down) {
    auto it = std::find_if(deviceFingers_.begin(), deviceFingers_.end(),
                           [&](const TouchPoint& p) { return p.fingerId == fingerId; });
    if (!down) {
        if (it != deviceFingers_.end()) deviceFingers_.erase(it);
    } else if (it != deviceFingers_.end()) {
        it->position = position;
    } else {
        deviceFingers_.push_back({fingerId, position});
    }
}

void Input::pressTouch(int fingerId, Vec2 position) {
    rememberFinger(fingerId, position, true);
    queue({DeviceEvent::Kind::TouchPress, Key::None, true, fingerId, xy0(position)});
}

void Input::moveTouch(int fingerId, Vec2 position) {
    rememberFinger(fingerId, position, true);
    queue({DeviceEvent::Kind::TouchMove, Key::None, true, fingerId, xy0(position)});
}

void Input::releaseTouch(int fingerId, Vec2 position) {
    rememberFinger(fingerId, position, false);
    queue({DeviceEvent::Kind::TouchRelease, Key::None, false, fingerId, xy0(position)});
}

void Input::cancelTouch(int fingerId) {
    // No position is known here; apply looks up the finger's last one in the tracker.
    rememberFinger(fingerId, {}, false);
    queue({DeviceEvent::Kind::TouchCancel, Key::None, false, fingerId});
}

// Turns a full list of fingers into single events by comparing it with the last one. With 1 and 2
// down before and 2 (moved) and 3 given now, it releases 1, moves 2 and presses 3; a finger that
// stayed in place sends nothing.
void Input::setTouches(std::span<const TouchPoint> fingers) {
    // A copy, because releaseTouch erases from deviceFingers_ during the loop.
    std::vector<TouchPoint> before = deviceFingers_;
    for (const TouchPoint& old : before) {
        bool stays = std::any_of(fingers.begin(), fingers.end(),
                                 [&](const TouchPoint& p) { return p.fingerId == old.fingerId; });
        if (!stays) releaseTouch(old.fingerId, old.position);
    }
    for (const TouchPoint& p : fingers) {
        auto it = std::find_if(before.begin(), before.end(),
                               [&](const TouchPoint& old) { return old.fingerId == p.fingerId; });
        if (it == before.end())
            pressTouch(p.fingerId, p.position);
        else if (it->position != p.position)
            moveTouch(p.fingerId, p.position);
    }
}

void Input::setAcceleration(Vec3 gravity) {
    queue({DeviceEvent::Kind::Acceleration, Key::None, false, 0, gravity});
}

void Input::setGamepadAxis(int axis, float value) {
    // Checked here because apply uses the index on the array without checking it again.
    if (axis < 0 || axis >= gamepadAxisCount) {
        Log::warning("Gamepad axis " + std::to_string(axis) + " is out of range; ignored");
        return;
    }
    queue({DeviceEvent::Kind::GamepadAxis, Key::None, false, axis, {value, 0, 0}});
}

void Input::releaseAll() {
    // Forgotten at once, so fingers still down in the next setTouches count as new presses.
    deviceFingers_.clear();
    queue({DeviceEvent::Kind::ReleaseAll});
}

// --- Applying a frame ---

void Input::setKeyState(Key key, bool down) {
    keys_.set(key, down, frame_.number, frame_.step);
    boundKeys_.set(key, down, frame_.number, frame_.step);
}

void Input::claimPress(int pointerId) {
    // A primary finger that simulates the mouse also holds Mouse0, so claiming it must drop that
    // press too. keys_ is left alone and still shows the button.
    if (pointerId == mousePointerId || (simulateMouseWithTouches_ && pointerId == touches_.primaryFinger()))
        boundKeys_.forgetPress(Key::Mouse0);
}

void Input::applyKey(Key key, bool down) {
    // Read before the change: a repeated press or release of Mouse0 then adds no second pointer
    // event.
    const bool was = keys_.held(key);
    setKeyState(key, down);
    if (key == Key::Mouse0) {
        mousePresent_ = true;
        if (was != down)
            pointerEvents_.push_back(
                {down ? PointerPhase::Pressed : PointerPhase::Released, mousePointerId, mousePosition_});
    }
}

void Input::applyTouch(const DeviceEvent& e, TouchTracker::Result result) {
    if (result != TouchTracker::Result::Applied) return;
    using Kind = DeviceEvent::Kind;
    const Touch* touch = nullptr;
    for (const Touch& t : touches_.touches())
        if (t.fingerId == e.index) touch = &t;
    // The tracker's position is preferred, since a cancel event carries none; the event's own
    // value serves when the finger is no longer listed.
    const Vec2 position = touch ? touch->position : xy(e.value);
    PointerPhase phase = e.kind == Kind::TouchPress     ? PointerPhase::Pressed
                         : e.kind == Kind::TouchMove    ? PointerPhase::Moved
                         : e.kind == Kind::TouchRelease ? PointerPhase::Released
                                                        : PointerPhase::Cancelled;
    pointerEvents_.push_back({phase, e.index, position});
}

void Input::releaseEverything() {
    // Without a real mouse, a held Mouse0 comes from a finger, whose own cancel is reported below.
    if (keys_.held(Key::Mouse0) && mousePresent_)
        pointerEvents_.push_back({PointerPhase::Cancelled, mousePointerId, mousePosition_});
    keys_.releaseAll(frame_.number, frame_.step);
    boundKeys_.releaseAll(frame_.number, frame_.step);
    // A copy, so that releasing fingers cannot disturb the loop.
    std::vector<Touch> down = touches_.touches();
    for (const Touch& t : down) {
        auto r = touches_.release(t.fingerId, t.position, true);
        // A finger the tracker cannot let go of yet gets a cancel event of its own for the next
        // frame.
        if (r == TouchTracker::Result::Deferred)
            pending_.push_back({DeviceEvent::Kind::TouchCancel, Key::None, false, t.fingerId});
        else if (r == TouchTracker::Result::Applied)
            pointerEvents_.push_back({PointerPhase::Cancelled, t.fingerId, t.position});
    }
}

// False means that the tracker deferred a touch press, release or cancel, and the caller must keep
// the event for the next frame.
bool Input::apply(const DeviceEvent& e) {
    using Kind = DeviceEvent::Kind;
    switch (e.kind) {
    case Kind::Key:
        applyKey(e.key, e.down);
        return true;
    case Kind::MousePosition: {
        const Vec2 p = xy(e.value);
        if (mousePresent_ && p == mousePosition_) return true;
        // The first position has nothing to be measured from, so it adds no motion; otherwise the
        // pointer's arrival would read as a jump.
        if (mousePresent_) motionThisFrame_ += p - mousePosition_;
        mousePresent_ = true;
        mousePosition_ = p;
        pointerEvents_.push_back({PointerPhase::Moved, mousePointerId, p});
        return true;
    }
    case Kind::MouseMotion:
        motionThisFrame_ += xy(e.value);
        return true;
    case Kind::Scroll:
        scrollDelta_ += xy(e.value);
        // The step's scroll is summed apart from the frame's: the first scroll in a new step
        // restarts it, while several frames within one step add up.
        if (stepScrollStamp_ != frame_.step) {
            stepScrollDelta_ = {0, 0};
            stepScrollStamp_ = frame_.step;
        }
        stepScrollDelta_ += xy(e.value);
        return true;
    case Kind::TouchPress: {
        const Vec2 p = xy(e.value);
        auto r = touches_.press(e.index, p);
        if (r == TouchTracker::Result::Deferred) return false;
        applyTouch(e, r);
        // Only the primary finger plays the mouse, and not while Mouse0 is already held. The state
        // is set directly, without applyKey, so the touch does not also produce a mouse pointer
        // event.
        if (r == TouchTracker::Result::Applied && simulateMouseWithTouches_ &&
            touches_.primaryFinger() == e.index && !keys_.held(Key::Mouse0)) {
            mousePosition_ = p;
            setKeyState(Key::Mouse0, true);
        }
        return true;
    }
    case Kind::TouchMove: {
        const Vec2 p = xy(e.value);
        auto r = touches_.move(e.index, p);
        applyTouch(e, r);
        if (r == TouchTracker::Result::Applied && simulateMouseWithTouches_ &&
            touches_.primaryFinger() == e.index) {
            motionThisFrame_ += p - mousePosition_;
            mousePosition_ = p;
        }
        return true;
    }
    case Kind::TouchRelease:
    case Kind::TouchCancel: {
        // Asked before the release, which may change which finger is primary.
        const bool primary = touches_.primaryFinger() == e.index;
        Vec2 p = xy(e.value);
        if (e.kind == Kind::TouchCancel)
            for (const Touch& t : touches_.touches())
                if (t.fingerId == e.index) p = t.position;
        auto r = touches_.release(e.index, p, e.kind == Kind::TouchCancel);
        if (r == TouchTracker::Result::Deferred) return false;
        applyTouch(e, r);
        if (r == TouchTracker::Result::Applied && primary && simulateMouseWithTouches_) {
            mousePosition_ = p;
            setKeyState(Key::Mouse0, false);
        }
        return true;
    }
    case Kind::Acceleration:
        acceleration_ = e.value;
        return true;
    case Kind::GamepadAxis:
        gamepad_[static_cast<std::size_t>(e.index)] = std::clamp(e.value.x, -1.0f, 1.0f);
        return true;
    case Kind::ReleaseAll:
        releaseEverything();
        return true;
    }
    return true;
}

void Input::readDevices(Host& host) {
    const std::uint64_t hostFrame = host.time().frameCount();
    // Further calls in the same host frame do nothing, so they cannot clear the deltas and pointer
    // events already gathered.
    if (readHostFrame_ == hostFrame) return;
    readHostFrame_ = hostFrame;
    // Raised before any event is applied, so that this frame's presses carry the number the
    // queries compare with.
    ++frame_.number;
    frame_.open = true;

    pointerEvents_.clear();
    touches_.startFrame();
    motionThisFrame_ = {0, 0};
    scrollDelta_ = {0, 0};

    std::vector<DeviceEvent> batch;
    // Leaves pending_ empty, so releaseEverything can add to it while the batch is being walked.
    batch.swap(pending_);
    std::vector<DeviceEvent> later;
    std::vector<int> heldBackFingers;
    auto isTouch = [](DeviceEvent::Kind k) {
        using Kind = DeviceEvent::Kind;
        return k == Kind::TouchPress || k == Kind::TouchMove || k == Kind::TouchRelease ||
               k == Kind::TouchCancel;
    };
    for (const DeviceEvent& e : batch) {
        const bool touch = isTouch(e.kind);
        // Once one event of a finger waits for the next frame, the ones after it wait too.
        if (touch &&
            std::find(heldBackFingers.begin(), heldBackFingers.end(), e.index) != heldBackFingers.end()) {
            later.push_back(e);
            continue;
        }
        if (!apply(e)) {
            later.push_back(e);
            if (touch) heldBackFingers.push_back(e.index);
        }
    }
    // Put in front, so held-back events run before the ones added during this pass and before
    // later input.
    pending_.insert(pending_.begin(), later.begin(), later.end());

    // Taken after the whole batch, so the axes see the frame's full motion. The unscaled time step
    // keeps their smoothing independent of the game's time scale.
    mouseDelta_ = motionThisFrame_;
    axes_.update(AxisInputs{boundKeys_, mouseDelta_, scrollDelta_, gamepad_}, host.time().unscaledDeltaTime());
}

} // namespace engine
