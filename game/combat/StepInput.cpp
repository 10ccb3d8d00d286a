/*
 * Takes the host's step view and borrows taps, which must outlive it.
 */
#include "game/combat/StepInput.h"

#include "engine/input/Input.h"

namespace Heliwing::InputModel {

StepInput::StepInput(const engine::Input& input, const AxisTaps* taps) : step_(input.step()), taps_(taps) {}

} // namespace Heliwing::InputModel
