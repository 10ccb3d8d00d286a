/*
 * Fills the host's axis table with the helicopter's own named axes. An axis may have two bindings
 * under one name, one for keys and one for a game-pad stick.
 */
#include "game/combat/HelicopterAxes.h"

#include <string>

#include "engine/input/AxisTable.h"

namespace Heliwing::InputModel {
namespace {

// Stick movement within the 0.19 dead zone is meant to count as rest.
engine::AxisBinding pad(std::string name, int axis, bool invert) {
    return {.name = std::move(name), .source = engine::AxisSource::GamepadAxis, .sensitivity = 1, .gamepadAxis = axis,
            .deadZone = 0.19f, .invert = invert};
}

} // namespace

void HelicopterAxes::Configure(engine::AxisTable& axes) {
    using engine::Key;
    auto add = [&](const engine::AxisBinding& first, const engine::AxisBinding* second = nullptr) {
        // The name is tested once, before either binding goes in. Adding them in separate calls
        // would drop the stick binding, since the key binding would already have defined the name.
        if (axes.defined(first.name)) return;
        axes.define(first);
        if (second) axes.define(*second);
    };
    // Right stick: up climbs, right turns right (the game-pad reports y down and x right).
    const engine::AxisBinding shiftPad = pad("Shift", 4, true);
    add({.name = "Shift", .positive = Key::Space, .negative = Key::C, .altPositive = Key::PageUp, .altNegative = Key::PageDown, .snap = true},
        &shiftPad);
    // Inverted so that pushing right gives a negative value, matching E, the negative key.
    const engine::AxisBinding turnPad = pad("TurnForce", 3, true);
    add({.name = "TurnForce", .positive = Key::Q, .negative = Key::E, .altPositive = Key::Keypad7, .altNegative = Key::Keypad9, .snap = true},
        &turnPad);
    add({.name = "Energy", .positive = Key::Equals, .negative = Key::Minus, .altPositive = Key::JoystickButton5,
         .altNegative = Key::JoystickButton4, .snap = true});
    // No negative key: this axis is a plain on/off switch.
    add({.name = "Slow", .positive = Key::LeftShift, .altPositive = Key::JoystickButton2, .snap = true});
}

} // namespace Heliwing::InputModel
