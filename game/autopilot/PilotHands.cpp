#include "game/autopilot/PilotHands.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/autopilot/SceneLook.h"

namespace autopilot {

namespace {

using engine::Key;

// The keys a car or boat driver uses, in a fixed order (index into the held table).
constexpr std::array<Key, 4> kDriveKeys = {Key::UpArrow, Key::DownArrow, Key::RightArrow, Key::LeftArrow};
// First touch id the autopilot's fingers use; the mouse is apart from them.
constexpr int kFirstFinger = 10;
constexpr int kWheelFinger = 20;
// Radius of the finger's circle on the wheel (pixels) and the wheel's turn for full steering.
constexpr float kWheelGrip = 60.0f;
constexpr float kFullSteerDegrees = 120.0f;

} // namespace

void PilotHands::drive(const DriveCommand& c, DriveWith with) {
    const bool right = c.steer > 0.2f, left = c.steer < -0.2f;
    switch (with) {
    case DriveWith::Keys: {
        const std::array<bool, 4> down = {c.gas, c.brake, right, left};
        for (std::size_t i = 0; i < kDriveKeys.size(); ++i) holdKey(kDriveKeys[i], down[i]);
        break;
    }
    case DriveWith::Buttons:
        finger(0, c.gas, "Gas");
        finger(1, c.brake, "Brake");
        finger(2, right, "Right");
        finger(3, left, "Left");
        break;
    case DriveWith::Wheel:
        finger(0, c.gas, "Gas");
        finger(1, c.brake, "Brake");
        turnWheel(c.steer);
        break;
    }
}

void PilotHands::holdKey(Key key, bool down) {
    // Only changes are sent, as a keyboard reports them.
    auto [held, first] = keys_.try_emplace(key, !down);
    if (!first && held->second == down) return;
    held->second = down;
    host_.service<engine::Input>().setKey(key, down);
}

void PilotHands::scrollWheel(float notches) { host_.service<engine::Input>().addScroll({0, notches}); }

void PilotHands::tap(const engine::Object& object) {
    lift();
    tapAt_ = screenCentre(host_, object);
    host_.service<engine::Input>().pressPointer(tapAt_);
    tapping_ = true;
}

bool PilotHands::tapNamed(const std::string& name) {
    if (!tappable(host_, name)) return false;
    tap(*findNamed(host_, name));
    return true;
}

bool PilotHands::lift() {
    if (!tapping_) return false;
    host_.service<engine::Input>().releasePointer(tapAt_);
    tapping_ = false;
    return true;
}

void PilotHands::releaseAll() {
    lift();
    drive({}, DriveWith::Keys);
    drive({}, DriveWith::Buttons);
    if (wheelHeld_) {
        host_.service<engine::Input>().releaseTouch(kWheelFinger, {0, 0});
        wheelHeld_ = false;
    }
}

void PilotHands::finger(int slot, bool down, const char* control) {
    bool& held = fingers_[static_cast<std::size_t>(slot)];
    if (down == held) return;
    // A hidden control cannot be touched; the finger goes down once it shows.
    engine::Object* button = findNamed(host_, control);
    if (!button || (down && !button->activeInHierarchy())) return;
    engine::Input& input = host_.service<engine::Input>();
    const engine::Vec2 at = screenCentre(host_, *button);
    if (down)
        input.pressTouch(kFirstFinger + slot, at);
    else
        input.releaseTouch(kFirstFinger + slot, at);
    held = down;
}

// A finger on the wheel's rim, moved round to the angle that steers `steer`.
void PilotHands::turnWheel(float steer) {
    engine::Object* wheel = findNamed(host_, "SteeringWheel");
    engine::Input& input = host_.service<engine::Input>();
    if (!wheel || !wheel->activeInHierarchy()) {
        if (wheelHeld_) input.releaseTouch(kWheelFinger, {0, 0});
        wheelHeld_ = false;
        return;
    }
    const engine::Vec2 centre = screenCentre(host_, *wheel);
    const float angle = glm::radians(steer * kFullSteerDegrees);
    if (!wheelHeld_) {
        input.pressTouch(kWheelFinger, centre + engine::Vec2{0, kWheelGrip});
        wheelHeld_ = true;
    }
    input.moveTouch(kWheelFinger, centre + kWheelGrip * engine::Vec2{std::sin(angle), std::cos(angle)});
}

} // namespace autopilot
