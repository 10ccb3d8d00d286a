#include "game/combat/StepInput.h"

#include "engine/input/Input.h"

namespace Heliwing::InputModel {

StepInput::StepInput(const engine::Input& input) : step_(input.step()) {}

} // namespace Heliwing::InputModel
