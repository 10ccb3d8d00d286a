/*
 * Adds up keys, pad and on-screen or tilt input into one set of driving values. Gas and braking
 * are summed separately and merged into the throttle at the end, while steering stays split into
 * an analogue and an on/off sum. `read` joins the two for callers that need no swing-in.
 */
#include "kits/vehicles/PlayerDriveInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace kits::vehicles {
namespace {

using engine::Key;

float held(const engine::InputStep& step, Key a, Key b) {
    return step.key(a) || step.key(b) ? 1.0f : 0.0f;
}

// Rescales what lies outside the zone so the output starts from 0 without a jump: with a zone of
// 0.15, an input of 0.575 gives 0.5.
float deadZone(float v, float zone) {
    if (!std::isfinite(v) || std::abs(v) <= zone) return 0;
    return std::copysign((std::abs(v) - zone) / (1.0f - zone), v);
}

} // namespace

PlayerDriveInput::Parts PlayerDriveInput::readParts(const engine::Input& input, MobileControlStyle style) {
    // Keys through the fixed step's view (this runs in fixedUpdate). The on-screen names are read
    // straight from the virtual input: a desktop game has none, and that is no set-up fault.
    const engine::InputStep step = input.step();
    const engine::VirtualInput& screen = input.virtualInput();
    float gas = held(step, Key::UpArrow, Key::W) + held(step, engine::joystickButtonKey(0), Key::None);
    float back = held(step, Key::DownArrow, Key::S) + held(step, engine::joystickButtonKey(1), Key::None);
    float onOff = held(step, Key::RightArrow, Key::D) - held(step, Key::LeftArrow, Key::A);
    float steer = 0;

    // The lower bound drops the negative half of the axis, so a trigger resting at -1 adds
    // nothing.
    gas += std::clamp(deadZone(input.gamepadAxis(padGasAxis), padDeadZone), 0.0f, 1.0f);
    back += std::clamp(deadZone(input.gamepadAxis(padBrakeAxis), padDeadZone), 0.0f, 1.0f);
    steer += deadZone(input.gamepadAxis(padSteerAxis), padDeadZone);

    if (screen.buttonHeld("Gas")) gas += 1;
    if (screen.buttonHeld("Brake")) back += 1;
    switch (style) {
    case MobileControlStyle::Buttons:
        onOff += (screen.buttonHeld("Right") ? 1.0f : 0.0f) - (screen.buttonHeld("Left") ? 1.0f : 0.0f);
        break;
    case MobileControlStyle::Tilt: {
        const float x = input.acceleration().x;
        // Undoes the dead zone's scaling to full range and scales to `tiltFullLock` instead: a
        // tilt of 0.275 g gives 0.225 / 0.45, half lock.
        steer += std::isfinite(x) ? std::clamp(deadZone(x, tiltDeadZone) * (1.0f - tiltDeadZone) /
                                                   (tiltFullLock - tiltDeadZone),
                                               -1.0f, 1.0f)
                                  : 0.0f;
        break;
    }
    case MobileControlStyle::SteeringWheel:
        steer += screen.axisValue("Steering");
        break;
    }

    Parts out;
    // Each side is capped before subtracting, so two gas sources against one brake cancel to 0.
    // Braking goes into the throttle; `drive.brake` keeps its default.
    out.drive.throttle = std::clamp(std::min(gas, 1.0f) - std::min(back, 1.0f), -1.0f, 1.0f);
    out.drive.steer = std::clamp(steer, -1.0f, 1.0f);
    out.drive.handbrake = step.key(Key::Space);
    out.onOffSteer = std::clamp(onOff, -1.0f, 1.0f);
    return out;
}

DriveInput PlayerDriveInput::read(const engine::Input& input, MobileControlStyle style) {
    Parts parts = readParts(input, style);
    // Each part is within -1..1, but their sum can reach 2.
    parts.drive.steer = std::clamp(parts.drive.steer + parts.onOffSteer, -1.0f, 1.0f);
    return parts.drive;
}

} // namespace kits::vehicles
