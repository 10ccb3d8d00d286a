/*
 * Each fade sets its starting alpha and then starts a sequence that moves alpha by elapsed game
 * time and ends by letting input through. The panel is optional: without it the public fades do
 * nothing. `Static` is set in awake, so callers can reach the instance through it only after that.
 */
#include "game/effects/FadeScript.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FadeScript::awake() { Static = engine::Ref<FadeScript>(this); }

void FadeScript::EnablePanelImage() {
    if (!fadeImg) return;
    if (auto* image = fadeImg->object().getComponent<engine::Image>()) image->setEnabled(true);
}

void FadeScript::FadeOut() {
    if (!fadeImg) return;
    EnablePanelImage();
    fadeImg->setAlpha(1);
    startSequence(FadeCanvasGroup(fadeImg, 1, 0, 1.5f));
}

void FadeScript::FadeIn() {
    if (!fadeImg) return;
    fadeImg->setBlocksRaycasts(true);
    fadeImg->setAlpha(0);
    startSequence(FadeCanvasGroup(fadeImg, 0, 1, 1.5f));
}

void FadeScript::ZeroAlpha() {
    if (!fadeImg) return;
    EnablePanelImage();
    fadeImg->setAlpha(0);
    fadeImg->setBlocksRaycasts(false);
}

engine::Sequence FadeScript::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> cg, float start, float end,
                                             float lerpTime) {
    // Progress is measured from this stamp instead of summed per frame, so it does not depend on
    // frame rate. In FadeOut, 0.75 s gives f = 0.5 and alpha 0.5.
    const double t0 = time().timeAsDouble();
    for (;;) {
        const double elapsed = time().timeAsDouble() - t0;
        // A zero duration lands on the end value at once instead of dividing by zero.
        const float f = lerpTime > 0 ? static_cast<float>(elapsed / lerpTime) : 1.0f;
        // Tested on each pass, since the group may be destroyed while the sequence waits.
        if (cg) cg->setAlpha(engine::math::lerp(start, end, f));
        if (f >= 1.0f) {
            if (fadeImg) fadeImg->setBlocksRaycasts(false);
            co_return;
        }
        co_await engine::endOfFrame();
    }
}
