/*
 * Keeps a list of axis entries plus an index from each name to its entries' positions in that
 * list. Once a frame, update turns device state into a raw and a smoothed value per entry; value
 * and raw then pick the strongest entry of a name. Button queries bypass those values and test the
 * entries' positive keys against the key states directly, so they don't depend on update. Whatever
 * changes the list must keep the index in step with it.
 */
#include "engine/input/AxisTable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Speed, gravity and dead zone stay at the binding's defaults; only snapping is turned on.
AxisBinding keys(std::string name, Key positive, Key negative, Key altPositive, Key altNegative) {
    AxisBinding b;
    b.name = std::move(name);
    b.positive = positive;
    b.negative = negative;
    b.altPositive = altPositive;
    b.altNegative = altNegative;
    b.snap = true;
    return b;
}

// A button: the value jumps to 1 and back within a frame.
AxisBinding button(std::string name, Key positive, Key altPositive = Key::None) {
    AxisBinding b = keys(std::move(name), positive, Key::None, altPositive, Key::None);
    // At 1000 units per second a frame of 0.016 s allows a step of 16, and moveTowards stops at
    // its target, so one frame covers the whole way from 0 to 1.
    b.sensitivity = 1000;
    b.gravity = 1000;
    b.snap = false;
    return b;
}

AxisBinding mouse(std::string name, MouseAxis axis) {
    AxisBinding b;
    b.name = std::move(name);
    b.source = AxisSource::MouseMovement;
    b.mouseAxis = axis;
    b.sensitivity = 0.1f;
    // No dead zone, so that even the slightest motion counts.
    b.deadZone = 0;
    return b;
}

AxisBinding gamepad(std::string name, int axis, bool invert) {
    AxisBinding b;
    b.name = std::move(name);
    b.source = AxisSource::GamepadAxis;
    b.gamepadAxis = axis;
    b.sensitivity = 1;
    b.deadZone = 0.19f;
    b.invert = invert;
    return b;
}

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// Rescaling makes the value start from 0 at the edge of the dead zone instead of jumping: with
// 0.19, a deflection of 0.595 gives 0.405 / 0.81 = 0.5, and 1 stays 1. A dead zone of 1 or more
// can't be rescaled, as the divisor would be zero or negative.
float applyDeadZone(float v, float dead, bool rescale) {
    if (std::fabs(v) < dead) return 0;
    if (!rescale || dead <= 0 || dead >= 1) return v;
    return sign(v) * (std::fabs(v) - dead) / (1 - dead);
}

// Keys get their dead zone only on reading, so that smoothing can pass through small values
// undisturbed. Mouse and gamepad values already had theirs in update.
float reported(const AxisBinding& b, float v) {
    if (b.source == AxisSource::Keys) v = applyDeadZone(v, b.deadZone, false);
    return b.invert ? -v : v;
}

} // namespace

AxisTable AxisTable::withDefaults() {
    AxisTable t;
    t.define(keys("Horizontal", Key::RightArrow, Key::LeftArrow, Key::D, Key::A));
    t.define(keys("Vertical", Key::UpArrow, Key::DownArrow, Key::W, Key::S));
    t.define(button("Fire1", Key::LeftControl, Key::Mouse0));
    t.define(button("Fire2", Key::LeftAlt, Key::Mouse1));
    t.define(button("Fire3", Key::LeftShift, Key::Mouse2));
    t.define(button("Jump", Key::Space));
    t.define(mouse("Mouse X", MouseAxis::X));
    t.define(mouse("Mouse Y", MouseAxis::Y));
    t.define(mouse("Mouse ScrollWheel", MouseAxis::ScrollWheel));
    // Gamepads report y down, so "Vertical" inverts it to read up as positive.
    t.define(gamepad("Horizontal", 0, false));
    t.define(gamepad("Vertical", 1, true));
    t.define(button("Fire1", Key::JoystickButton0));
    t.define(button("Fire2", Key::JoystickButton1));
    t.define(button("Fire3", Key::JoystickButton2));
    t.define(button("Jump", Key::JoystickButton3));
    t.define(button("Submit", Key::Return, Key::KeypadEnter));
    t.define(button("Submit", Key::JoystickButton0));
    t.define(button("Cancel", Key::Escape));
    t.define(button("Cancel", Key::JoystickButton1));
    return t;
}

void AxisTable::define(AxisBinding binding) {
    // The index is the size before the push, and the name must be read before the binding is moved
    // away.
    byName_[binding.name].push_back(entries_.size());
    entries_.push_back(Entry{std::move(binding)});
}

bool AxisTable::remove(std::string_view name) {
    if (!defined(name)) return false;
    std::erase_if(entries_, [&](const Entry& e) { return e.binding.name == name; });
    // Erasing shifts the entries behind the gap, so every stored position is worked out anew.
    byName_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        byName_[entries_[i].binding.name].push_back(i);
    return true;
}

void AxisTable::clear() {
    entries_.clear();
    byName_.clear();
}

std::vector<AxisBinding> AxisTable::bindings() const {
    std::vector<AxisBinding> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.binding);
    return out;
}

void AxisTable::update(const AxisInputs& in, float dt) {
    for (Entry& e : entries_) {
        const AxisBinding& b = e.binding;
        switch (b.source) {
        case AxisSource::Keys: {
            auto down = [&](Key k) { return k != Key::None && in.keys.held(k); };
            // Opposite keys cancel out to 0, which sends the value back by gravity as if none were
            // held.
            float target = (down(b.positive) || down(b.altPositive) ? 1.0f : 0.0f) -
                           (down(b.negative) || down(b.altNegative) ? 1.0f : 0.0f);
            e.raw = target;
            if (target != 0) {
                // From 0.8 with target -1, snapping drops to 0 and the step then leads to -0.06 at
                // sensitivity 3 and 0.02 s; without it the value would only fall to 0.74.
                if (b.snap && e.value * target < 0) e.value = 0;
                e.value = math::moveTowards(e.value, target, b.sensitivity * dt);
            } else {
                e.value = math::moveTowards(e.value, 0, b.gravity * dt);
            }
            break;
        }
        case AxisSource::MouseMovement: {
            float v = b.mouseAxis == MouseAxis::X   ? in.mouseDelta.x
                      : b.mouseAxis == MouseAxis::Y ? in.mouseDelta.y
                                                    : in.scrollDelta.y;
            // The dead zone is applied after the sensitivity here, so it is measured in output
            // units; for a gamepad it comes first and is measured in the device's own range.
            e.value = e.raw = applyDeadZone(v * b.sensitivity, b.deadZone, false);
            break;
        }
        case AxisSource::GamepadAxis: {
            float v = 0;
            // An axis the device doesn't supply reads 0.
            if (b.gamepadAxis >= 0 && static_cast<std::size_t>(b.gamepadAxis) < in.gamepadAxes.size())
                v = in.gamepadAxes[static_cast<std::size_t>(b.gamepadAxis)];
            e.value = e.raw = applyDeadZone(v, b.deadZone, true) * b.sensitivity;
            break;
        }
        }
    }
}

// Bindings stay, and a key still held starts climbing again from 0 at the next update.
void AxisTable::reset() {
    for (Entry& e : entries_)
        e.value = e.raw = 0;
}

// Magnitudes are compared but the sign is kept: 0.4 from keys and -0.7 from a gamepad give -0.7.
// On a tie the entry defined first wins. Inversion is applied here, since the entries store their
// values uninverted.
float AxisTable::strongest(std::string_view name, bool rawValue) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    float best = 0;
    for (std::size_t i : it->second) {
        const Entry& e = entries_[i];
        float v = rawValue ? (e.binding.invert ? -e.raw : e.raw) : reported(e.binding, e.value);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float AxisTable::value(std::string_view name) const {
    return strongest(name, false);
}
float AxisTable::raw(std::string_view name) const {
    return strongest(name, true);
}

// Tries the test on each positive key of the name until one passes. Unset keys are filtered out
// before the test sees them, and mouse and gamepad entries can't act as buttons. The body lives
// here because the callers below are the ones that instantiate it.
template <class F> bool AxisTable::anyPositiveKey(std::string_view name, F&& test) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    for (std::size_t i : it->second) {
        const AxisBinding& b = entries_[i].binding;
        if (b.source != AxisSource::Keys) continue;
        if ((b.positive != Key::None && test(b.positive)) ||
            (b.altPositive != Key::None && test(b.altPositive)))
            return true;
    }
    return false;
}

bool AxisTable::held(std::string_view name, const KeyStates& keys) const {
    return anyPositiveKey(name, [&](Key k) { return keys.held(k); });
}
bool AxisTable::pressedIn(std::string_view name, const KeyStates& keys, std::uint64_t frame) const {
    return anyPositiveKey(name, [&](Key k) { return keys.pressedIn(k, frame); });
}
bool AxisTable::releasedIn(std::string_view name, const KeyStates& keys, std::uint64_t frame) const {
    return anyPositiveKey(name, [&](Key k) { return keys.releasedIn(k, frame); });
}
bool AxisTable::pressedInStep(std::string_view name, const KeyStates& keys, std::uint64_t step) const {
    return anyPositiveKey(name, [&](Key k) { return keys.pressedInStep(k, step); });
}
bool AxisTable::releasedInStep(std::string_view name, const KeyStates& keys, std::uint64_t step) const {
    return anyPositiveKey(name, [&](Key k) { return keys.releasedInStep(k, step); });
}

} // namespace engine
