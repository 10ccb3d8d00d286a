// Named input as one physics step sees it, over the host's step view: a press, a key tapped on
// an axis or a turn of the wheel that came in a frame without a step reaches the next step, and
// only that one. Every read of the helicopter's input models goes through here. Take one per
// step; keep none.
#pragma once

#include <string_view>

#include "engine/input/InputStep.h"
#include "game/combat/AxisTaps.h"

namespace engine {
class Input;
}

namespace Heliwing::InputModel {

class StepInput {
public:
    // Without `taps`, an axis key tapped and released between two steps is not seen.
    explicit StepInput(const engine::Input& input, const AxisTaps* taps = nullptr);

    // The axis now; when it has gone back to 0, the direction of a key tapped since the last step.
    float axis(std::string_view name) const {
        const float value = step_.axis(name);
        return value == 0 && taps_ ? taps_->tapped(name, step_) : value;
    }
    // Held now, or pressed since the last step (a tap between steps counts once).
    bool button(std::string_view name) const { return step_.button(name) || step_.buttonDown(name); }
    // Wheel notches since the last step; positive is away from the player.
    float wheel() const { return step_.mouseWheel().y; }

private:
    engine::InputStep step_;
    const AxisTaps* taps_;
};

} // namespace Heliwing::InputModel
