/*
 * Turns the input of one physics step into a list of action codes. ProcessingInput picks the
 * mobile or the keyboard reader; both take the same five flight axes from a StepInput and differ
 * in thresholds, fire button and how slow mode is chosen.
 */
#include "game/combat/HelicopterInputModel.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/input/Input.h"

namespace Heliwing::InputModel {
namespace {

// The five axes both sources read.
struct FlightAxes {
    float turn, shift, energy, vertical, horizontal;
};

FlightAxes readFlightAxes(const StepInput& input) {
    return {input.axis("TurnForce"), input.axis("Shift"), input.axis("Energy"), input.axis("Vertical"),
            input.axis("Horizontal")};
}

// Zero adds no code, so an axis at rest leaves no trace in the list.
void bySign(ActionList& list, float value, ActionCode positive, ActionCode negative) {
    if (value > 0) list.push_back(positive);
    if (value < 0) list.push_back(negative);
}

// A positive turn axis turns left.
void turn(ActionList& list, float value) { bySign(list, value, ActionCode::TurnLeftPressed, ActionCode::TurnRightPressed); }

} // namespace

HelicopterInputModel::HelicopterInputModel() { inputModelType = InputModelType::Keyboard; }

StepInput HelicopterInputModel::step() {
    const engine::Input& input = host().service<engine::Input>();
    // Built once, on the first step, so the axis table has to be filled before then.
    if (!taps_)
        taps_ = AxisTaps(input.axes(), {"TurnForce", "Shift", "Energy", "Vertical", "Horizontal", "Slow"});
    // The step gets a pointer to the model's own taps_, which therefore has to outlive it.
    return StepInput(input, &*taps_);
}

ActionList HelicopterInputModel::ProcessingInput() {
    ActionList pressedKeys;
    // Any type other than Mobile is read as keyboard.
    if (inputModelType != InputModelType::Mobile)
        KeyboardBehavior(pressedKeys);
    else
        MobileBehavior(pressedKeys);
    return pressedKeys;
}

void HelicopterInputModel::MobileBehavior(ActionList& pressedKeys) {
    const StepInput input = step();
    const FlightAxes a = readFlightAxes(input);
    // Both axes must be small. With the defaults, a lone deflection of 0.1 gives slow mode without
    // a direction, 0.3 gives slow mode with a direction, and 0.7 gives a direction at normal
    // speed.
    if (std::fabs(a.horizontal) < SlowBoarder && std::fabs(a.vertical) < SlowBoarder)
        pressedKeys.push_back(ActionCode::SlowTransform);
    if (std::fabs(a.vertical) > MinSensitive) bySign(pressedKeys, a.vertical, ActionCode::ForwardPressed, ActionCode::BackPressed);
    if (std::fabs(a.horizontal) > MinSensitive)
        bySign(pressedKeys, a.horizontal, ActionCode::RightPressed, ActionCode::LeftPressed);
    bySign(pressedKeys, a.energy, ActionCode::EngineUpSpeedPressed, ActionCode::EngineDownSpeedPressed);
    bySign(pressedKeys, a.shift, ActionCode::SpeedUpPressed, ActionCode::SpeedDownPressed);
    turn(pressedKeys, a.turn);
    if (input.button("Fire2")) pressedKeys.push_back(ActionCode::WeaponFire);
}

// Unlike the mobile reader, it sets no threshold of its own: any non-zero axis value counts as
// pressed.
void HelicopterInputModel::KeyboardBehavior(ActionList& pressedKeys) {
    const StepInput input = step();
    const FlightAxes a = readFlightAxes(input);
    bySign(pressedKeys, a.shift, ActionCode::SpeedUpPressed, ActionCode::SpeedDownPressed);
    bySign(pressedKeys, a.vertical, ActionCode::ForwardPressed, ActionCode::BackPressed);
    bySign(pressedKeys, a.horizontal, ActionCode::RightPressed, ActionCode::LeftPressed);
    bySign(pressedKeys, a.energy, ActionCode::EngineUpSpeedPressed, ActionCode::EngineDownSpeedPressed);
    turn(pressedKeys, a.turn);
    // Slow mode is a held key here, not a matter of stick deflection. The code lands after the
    // directions in the list, so the reader of the list must not depend on its position.
    if (input.axis("Slow") != 0) pressedKeys.push_back(ActionCode::SlowTransform);
    if (input.button("Fire1")) pressedKeys.push_back(ActionCode::WeaponFire);
    // "Mouse ScrollWheel" as a step sees it: the notches since the last step.
    if (input.wheel() < 0) pressedKeys.push_back(ActionCode::WeaponSwitchDown);
    if (input.wheel() > 0) pressedKeys.push_back(ActionCode::WeaponSwitchUp);
}

} // namespace Heliwing::InputModel
