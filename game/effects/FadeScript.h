// The full-screen fade panel of a menu scene: uncovers the screen when the scene opens, or
// covers it, by moving a canvas group's alpha linearly over 1.5 s of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

class FadeScript : public engine::Behaviour {
public:
    static inline engine::Ref<FadeScript> Static;

    // The panel: a canvas group whose object also carries a full-screen image.
    engine::Ref<engine::CanvasGroup> fadeImg;

    // From covered to clear; the blocks-input flag is left as the scene set it until the end.
    void FadeOut();
    // From clear to covered, blocking input while it fades.
    void FadeIn();
    // Clear and passive at once.
    void ZeroAlpha();
    // Moves `cg`'s alpha from `start` to `end` over `lerpTime` seconds of game time, one step
    // per frame end; at the end the panel stops blocking input.
    engine::Sequence FadeCanvasGroup(engine::Ref<engine::CanvasGroup> cg, float start, float end, float lerpTime);

protected:
    void awake() override;

private:
    void EnablePanelImage();
};
