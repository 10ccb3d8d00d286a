/*
 * Each update reads the button's state, picks a target scale and moves the current scale towards
 * it. Changes go through one method that skips equal values, so a button at rest does not mark the
 * UI dirty.
 */
#include "engine/ui/ButtonFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"

namespace engine {

void ButtonFeedback::update() {
    const Button* button = getComponent<Button>();
    if (!button) return;
    const SelectionState state = button->state();
    const float target = state == SelectionState::Pressed       ? desc_.pressedScale
                         : state == SelectionState::Highlighted ? desc_.hoverScale
                                                                : 1.0f;
    if (std::abs(target - scale_) < 1e-4f) return;
    const float dt = std::min(host().time().unscaledDeltaTime(), 0.1f);
    // The share of the gap closed depends on elapsed time, not frame count: speed 18 over 1/60
    // second closes about 26%.
    const float k = 1.0f - std::exp(-desc_.speed * dt);
    apply(std::abs(target - scale_) < 2e-3f ? target : scale_ + (target - scale_) * k);
}

void ButtonFeedback::onDisable() {
    apply(1.0f);
}

void ButtonFeedback::apply(float scale) {
    if (scale == scale_) return;
    scale_ = scale;
    transform().setLocalScale({scale, scale, 1});
    if (auto* ui = host().findService<UiService>()) ui->markDirty();
}

} // namespace engine
