#include "game/combat/HelicopterInputModel.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/input/Input.h"

namespace Heliwing::InputModel {

HelicopterInputModel::HelicopterInputModel()
    : input_(StepInputNames{
          .levels = {"TurnForce", "Shift", "Energy", "Vertical", "Horizontal", "Slow"},
          .buttons = {"Fire1", "Fire2"},
          .amounts = {"Mouse ScrollWheel"},
      }) {
    inputModelType = InputModelType::Keyboard;
}

ActionList HelicopterInputModel::ProcessingInput() {
    ActionList pressedKeys;
    input_.beginStep(host().service<engine::Input>(), host().time().frameCount());
    if (inputModelType != InputModelType::Mobile)
        KeyboardBehavior(pressedKeys);
    else
        MobileBehavior(pressedKeys);
    input_.endStep();
    return pressedKeys;
}

void HelicopterInputModel::update() {
    input_.endFrame(host().service<engine::Input>(), host().time().frameCount());
}

void HelicopterInputModel::MobileBehavior(ActionList& pressedKeys) {
    const float t = input_.axis("TurnForce");
    const float s = input_.axis("Shift");
    const float e = input_.axis("Energy");
    const float v = input_.axis("Vertical");
    const float h = input_.axis("Horizontal");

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
    if (input_.button("Fire2")) pressedKeys.push_back(ActionCode::WeaponFire);
}

void HelicopterInputModel::KeyboardBehavior(ActionList& pressedKeys) {
    const float s = input_.axis("Shift");
    const float t = input_.axis("TurnForce");
    const float e = input_.axis("Energy");
    const float v = input_.axis("Vertical");
    const float h = input_.axis("Horizontal");
    const float w = input_.axis("Slow");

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
    if (input_.button("Fire1")) pressedKeys.push_back(ActionCode::WeaponFire);
    if (input_.amount("Mouse ScrollWheel") < 0) pressedKeys.push_back(ActionCode::WeaponSwitchDown);
    if (input_.amount("Mouse ScrollWheel") > 0) pressedKeys.push_back(ActionCode::WeaponSwitchUp);
}

} // namespace Heliwing::InputModel
