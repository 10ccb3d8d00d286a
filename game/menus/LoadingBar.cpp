/*
 * Shows a timed estimate until the selection's load exists, then maps that load's progress onto
 * the last fifth.
 */
#include "game/menus/LoadingBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/menus/LevelSelection.h"

void LoadingBar::onEnable() {
    shownAt_ = time().timeAsDouble();
    if (fill) fill->setFillAmount(0);
}

void LoadingBar::update() {
    if (!fill) return;
    // The wait fills the first 80%, the load the rest.
    const float waited = waitSeconds > 0 ? static_cast<float>((time().timeAsDouble() - shownAt_) / waitSeconds) : 1.0f;
    // Two seconds of a 4 s wait give 0.4; the clamp holds 0.8 if the load starts late.
    float amount = 0.8f * std::clamp(waited, 0.0f, 1.0f);
    if (selection && selection->bar) amount = 0.8f + 0.2f * selection->bar->progress();
    fill->setFillAmount(amount);
}
