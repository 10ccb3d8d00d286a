#include "game/combat/StepInput.h"

#include <cmath>

#include "engine/input/Input.h"

namespace Heliwing::InputModel {
namespace {

template <class T> const T* byName(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

} // namespace

StepInput::StepInput(StepInputNames names) {
    for (auto& n : names.levels) levels_.push_back({std::move(n)});
    for (auto& n : names.buttons) buttons_.push_back({std::move(n)});
    for (auto& n : names.amounts) amounts_.push_back({std::move(n)});
}

void StepInput::foldFrameAmounts(const engine::Input& input, std::uint64_t frame) {
    if (amountsFoldedFrame_ == frame) return;
    amountsFoldedFrame_ = frame;
    for (Amount& a : amounts_) a.pending += input.getAxis(a.name);
}

void StepInput::beginStep(const engine::Input& input, std::uint64_t frame) {
    lastStepFrame_ = frame;
    for (Level& l : levels_) {
        const float now = input.getAxis(l.name);
        l.current = now != 0 ? now : l.missed;
    }
    for (Button& b : buttons_) {
        // A press that went down and up inside this frame still counts, once per frame.
        bool freshPress = input.getButtonDown(b.name) && b.pressGivenFrame != frame;
        if (freshPress) b.pressGivenFrame = frame;
        b.current = input.getButton(b.name) || freshPress || b.missedPress;
    }
    foldFrameAmounts(input, frame);
    for (Amount& a : amounts_) a.current = a.pending;
}

void StepInput::endStep() {
    for (Level& l : levels_) l.missed = 0;
    for (Button& b : buttons_) b.missedPress = false;
    for (Amount& a : amounts_) a.pending = 0;
}

float StepInput::axis(std::string_view name) const {
    const Level* l = byName(levels_, name);
    return l ? l->current : 0.0f;
}

bool StepInput::button(std::string_view name) const {
    const Button* b = byName(buttons_, name);
    return b && b->current;
}

float StepInput::amount(std::string_view name) const {
    const Amount* a = byName(amounts_, name);
    return a ? a->current : 0.0f;
}

void StepInput::endFrame(const engine::Input& input, std::uint64_t frame) {
    if (lastStepFrame_ == frame) return;
    for (Level& l : levels_) l.missed = stronger(l.missed, input.getAxis(l.name));
    for (Button& b : buttons_) {
        if (input.getButton(b.name) || input.getButtonDown(b.name)) {
            b.missedPress = true;
            b.pressGivenFrame = frame;
        }
    }
    foldFrameAmounts(input, frame);
}

} // namespace Heliwing::InputModel
