#include "game/combat/HelicopterAxes.h"

#include <string>

#include "engine/input/AxisTable.h"

namespace Heliwing::InputModel {
namespace {

engine::AxisBinding keys(std::string name, engine::Key positive, engine::Key negative, engine::Key altPositive,
                         engine::Key altNegative) {
    engine::AxisBinding b;
    b.name = std::move(name);
    b.positive = positive;
    b.negative = negative;
    b.altPositive = altPositive;
    b.altNegative = altNegative;
    b.snap = true;
    return b;
}

engine::AxisBinding pad(std::string name, int axis, bool invert) {
    engine::AxisBinding b;
    b.name = std::move(name);
    b.source = engine::AxisSource::GamepadAxis;
    b.gamepadAxis = axis;
    b.sensitivity = 1;
    b.deadZone = 0.19f;
    b.invert = invert;
    return b;
}

} // namespace

void HelicopterAxes::Configure(engine::AxisTable& axes) {
    using engine::Key;
    auto add = [&](const engine::AxisBinding& first, const engine::AxisBinding* second = nullptr) {
        if (axes.defined(first.name)) return;
        axes.define(first);
        if (second) axes.define(*second);
    };
    // Right stick: up climbs, right turns right (the game-pad reports y down and x right).
    const engine::AxisBinding shiftPad = pad("Shift", 4, true);
    add(keys("Shift", Key::Space, Key::C, Key::PageUp, Key::PageDown), &shiftPad);
    const engine::AxisBinding turnPad = pad("TurnForce", 3, true);
    add(keys("TurnForce", Key::Q, Key::E, Key::Keypad7, Key::Keypad9), &turnPad);
    add(keys("Energy", Key::Equals, Key::Minus, Key::JoystickButton5, Key::JoystickButton4));
    add(keys("Slow", Key::LeftShift, Key::None, Key::JoystickButton2, Key::None));
}

} // namespace Heliwing::InputModel
