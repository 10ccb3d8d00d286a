// The helicopter's input model: the phone's on-screen sticks and fire button, or the host's
// named axes for keyboard, mouse and game pad, read once per physics step into action codes.
#pragma once

#include <optional>

#include "game/combat/AxisTaps.h"
#include "game/combat/InputModel.h"
#include "game/combat/StepInput.h"

namespace Heliwing::InputModel {

class HelicopterInputModel : public InputModel {
public:
    HelicopterInputModel();

    // Mobile: both stick axes below this magnitude make the step a slow (precision) step.
    float SlowBoarder = 0.5f;
    // Mobile: a stick axis must exceed this magnitude to count as a direction.
    float MinSensitive = 0.2f;

    ActionList ProcessingInput() override;
    // Both read the input of the step under way (call them from ProcessingInput's step only).
    void MobileBehavior(ActionList& pressedKeys);
    void KeyboardBehavior(ActionList& pressedKeys);

private:
    StepInput step();
    // The keys of the axes read here, taken from the host's table at the first step.
    std::optional<AxisTaps> taps_;
};

} // namespace Heliwing::InputModel
