// Base of the input models: turns whatever the player holds during one physics step into a
// fresh list of action codes. The base holds nothing down.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/combat/ActionCode.h"
#include "game/combat/InputModelType.h"

namespace Heliwing::InputModel {

class InputModel : public engine::Behaviour {
public:
    InputModelType inputModelType = InputModelType::Keyboard;

    virtual void SetModelType(InputModelType type) { inputModelType = type; }
    virtual InputModelType GetModelType() { return inputModelType; }
    // Called once per physics step by the input controller.
    virtual ActionList ProcessingInput() { return {}; }
};

} // namespace Heliwing::InputModel
