// The input as a fixed step sees it (Input::step()): presses and releases of keys, mouse buttons
// and named buttons, and the wheel, latched since the last fixed step, so that fixedUpdate sees
// each exactly once whatever the number of fixed steps in a frame. The host consumes the view after
// every fixed step. Held state and axes pass through unchanged. A change made during a fixed step
// (a virtual button pressed from fixedUpdate) shows to what reads after it in that step and is
// consumed with it. A cheap value: take it where it is read, do not keep it across steps.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

class Input;

class InputStep {
public:
    explicit InputStep(const Input& input) : input_(&input) {}

    bool key(Key key) const;
    bool keyDown(Key key) const;
    bool keyUp(Key key) const;
    bool mouseButton(int button) const { return key(mouseButtonKey(button)); }
    bool mouseButtonDown(int button) const { return keyDown(mouseButtonKey(button)); }
    bool mouseButtonUp(int button) const { return keyUp(mouseButtonKey(button)); }

    // Named buttons: a virtual button counts as well as the bound keys, as in the frame view.
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;

    // Wheel notches since the last fixed step; y > 0 is away from the player.
    Vec2 mouseWheel() const;

private:
    const Input* input_;
};

} // namespace engine
