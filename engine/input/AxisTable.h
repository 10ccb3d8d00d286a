// The named axes and buttons ("Horizontal", "Fire1", "Mouse X"...): a table of bindings to keys,
// mouse motion and gamepad axes, advanced once a frame with the usual smoothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/AxisBinding.h"
#include "engine/input/KeyStates.h"
#include "engine/input/NameMap.h"

namespace engine {

// What the device gave this frame, as the table reads it.
struct AxisInputs {
    const KeyStates& keys;
    Vec2 mouseDelta{0, 0};
    Vec2 scrollDelta{0, 0};
    std::span<const float> gamepadAxes;
};

class AxisTable {
public:
    // The usual set: "Horizontal" (A/D, Left/Right, gamepad axis 0), "Vertical" (S/W,
    // Down/Up, gamepad axis 1 inverted), "Fire1" (LeftControl, Mouse0, joystick button 0),
    // "Fire2" (LeftAlt, Mouse1, button 1), "Fire3" (LeftShift, Mouse2, button 2), "Jump"
    // (Space, button 3), "Submit" (Return, KeypadEnter, button 0), "Cancel" (Escape, button 1),
    // "Mouse X", "Mouse Y" and "Mouse ScrollWheel" (sensitivity 0.1).
    static AxisTable withDefaults();

    void define(AxisBinding binding);
    // Removes every entry of the name; false when there was none.
    bool remove(std::string_view name);
    void clear();
    bool defined(std::string_view name) const { return byName_.find(name) != byName_.end(); }
    std::vector<AxisBinding> bindings() const;

    // Advances every entry by one frame of `dt` seconds.
    void update(const AxisInputs& inputs, float dt);
    // Every smoothed value back to 0 at once.
    void reset();

    // The entry of the name with the largest magnitude; 0 for an unknown name.
    float value(std::string_view name) const;
    // Without smoothing: -1, 0 or 1 for keys; the processed value for mouse and gamepad.
    float raw(std::string_view name) const;
    // A positive key of an entry of the name is held / went down / came up in `frame`.
    bool held(std::string_view name, const KeyStates& keys) const;
    bool pressedIn(std::string_view name, const KeyStates& keys, std::uint64_t frame) const;
    bool releasedIn(std::string_view name, const KeyStates& keys, std::uint64_t frame) const;
    // The same since the last fixed step (the step view's `step`).
    bool pressedInStep(std::string_view name, const KeyStates& keys, std::uint64_t step) const;
    bool releasedInStep(std::string_view name, const KeyStates& keys, std::uint64_t step) const;

private:
    struct Entry {
        AxisBinding binding;
        float value = 0; // smoothed, before dead zone and invert
        float raw = 0;
    };
    template <class F> bool anyPositiveKey(std::string_view name, F&& test) const;
    float strongest(std::string_view name, bool rawValue) const;

    std::vector<Entry> entries_;
    NameMap<std::vector<std::size_t>> byName_;
};

} // namespace engine
