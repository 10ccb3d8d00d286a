// One entry of the named-axis table: which keys, mouse axis or gamepad axis feed the name, and
// how the value is smoothed. Several entries may share a name; the query takes the strongest.
#pragma once

#include <string>

#include "engine/input/Key.h"

namespace engine {

enum class AxisSource { Keys, MouseMovement, GamepadAxis };
enum class MouseAxis { X, Y, ScrollWheel };

struct AxisBinding {
    std::string name{};
    AxisSource source = AxisSource::Keys;

    // Keys: the value moves toward +1 while a positive key is held, -1 while a negative one
    // is, at `sensitivity` units per second, and back toward 0 at `gravity` when neither (or
    // both) are held. With `snap`, pressing the opposite direction jumps to 0 first. The
    // positive keys alone make the named button (`getButton`).
    Key positive = Key::None;
    Key negative = Key::None;
    Key altPositive = Key::None;
    Key altNegative = Key::None;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = false;

    // MouseMovement: the frame's mouse motion in pixels (or scroll notches) times `sensitivity`.
    MouseAxis mouseAxis = MouseAxis::X;
    // GamepadAxis: the axis as the device reports it (-1..1, y down), times `sensitivity`.
    int gamepadAxis = 0;

    // Values smaller than this read 0; a gamepad axis is rescaled so full deflection stays 1.
    float deadZone = 0.001f;
    bool invert = false;
};

} // namespace engine
