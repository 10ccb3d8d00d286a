// Named input as one physics step sees it, over the host's step view: a press or a turn of the
// wheel that came in a frame without a step reaches the next step, and only that one. Every
// read of the helicopter's input models goes through here. Take one per step; keep none.
#pragma once

#include <string_view>

#include "engine/input/InputStep.h"

namespace engine {
class Input;
}

namespace Heliwing::InputModel {

class StepInput {
public:
    explicit StepInput(const engine::Input& input);

    float axis(std::string_view name) const { return step_.axis(name); }
    // Held now, or pressed since the last step (a tap between steps counts once).
    bool button(std::string_view name) const { return step_.button(name) || step_.buttonDown(name); }
    // Wheel notches since the last step; positive is away from the player.
    float wheel() const { return step_.mouseWheel().y; }

private:
    engine::InputStep step_;
};

} // namespace Heliwing::InputModel
