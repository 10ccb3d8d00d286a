#include "game/combat/HelicopterInputModel.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/input/Input.h"

namespace Heliwing::InputModel {

HelicopterInputModel::HelicopterInputModel() { inputModelType = InputModelType::Keyboard; }

StepInput HelicopterInputModel::step() const { return StepInput(host().service<engine::Input>()); }

ActionList HelicopterInputModel::ProcessingInput() {
    ActionList pressedKeys;
    if (inputModelType != InputModelType::Mobile)
        KeyboardBehavior(pressedKeys);
    else
        MobileBehavior(pressedKeys);
    return pressedKeys;
}

void HelicopterInputModel::MobileBehavior(ActionList& pressedKeys) {
    const StepInput input = step();
    const float t = input.axis("TurnForce");
    const float s = input.axis("Shift");
    const float e = input.axis("Energy");
    const float v = input.axis("Vertical");
    const float h = input.axis("Horizontal");

    if (std::fabs(h) < SlowBoarder && std::fabs(v) < SlowBoarder) pressedKeys.push_back(ActionCode::SlowTransform);
    if (std::fabs(v) > MinSensitive)
        pressedKeys.push_back(v > 0 ? ActionCode::ForwardPressed : ActionCode::BackPressed);
    if (std::fabs(h) > MinSensitive)
        pressedKeys.push_back(h > 0 ? ActionCode::RightPressed : ActionCode::LeftPressed);
    if (e > 0) pressedKeys.push_back(ActionCode::EngineUpSpeedPressed);
    if (e < 0) pressedKeys.push_back(ActionCode::EngineDownSpeedPressed);
    if (s > 0) pressedKeys.push_back(ActionCode::SpeedUpPressed);
    if (s < 0) pressedKeys.push_back(ActionCode::SpeedDownPressed);
    // A positive turn axis turns left.
    if (t < 0) pressedKeys.push_back(ActionCode::TurnRightPressed);
    if (t > 0) pressedKeys.push_back(ActionCode::TurnLeftPressed);
    if (input.button("Fire2")) pressedKeys.push_back(ActionCode::WeaponFire);
}

void HelicopterInputModel::KeyboardBehavior(ActionList& pressedKeys) {
    const StepInput input = step();
    const float s = input.axis("Shift");
    const float t = input.axis("TurnForce");
    const float e = input.axis("Energy");
    const float v = input.axis("Vertical");
    const float h = input.axis("Horizontal");
    const float w = input.axis("Slow");

    if (s > 0) pressedKeys.push_back(ActionCode::SpeedUpPressed);
    if (s < 0) pressedKeys.push_back(ActionCode::SpeedDownPressed);
    if (v > 0) pressedKeys.push_back(ActionCode::ForwardPressed);
    if (v < 0) pressedKeys.push_back(ActionCode::BackPressed);
    if (h > 0) pressedKeys.push_back(ActionCode::RightPressed);
    if (h < 0) pressedKeys.push_back(ActionCode::LeftPressed);
    if (e > 0) pressedKeys.push_back(ActionCode::EngineUpSpeedPressed);
    if (e < 0) pressedKeys.push_back(ActionCode::EngineDownSpeedPressed);
    if (t < 0) pressedKeys.push_back(ActionCode::TurnRightPressed);
    if (t > 0) pressedKeys.push_back(ActionCode::TurnLeftPressed);
    if (w != 0) pressedKeys.push_back(ActionCode::SlowTransform);
    if (input.button("Fire1")) pressedKeys.push_back(ActionCode::WeaponFire);
    // "Mouse ScrollWheel" as a step sees it: the notches since the last step.
    if (input.wheel() < 0) pressedKeys.push_back(ActionCode::WeaponSwitchDown);
    if (input.wheel() > 0) pressedKeys.push_back(ActionCode::WeaponSwitchUp);
}

} // namespace Heliwing::InputModel
