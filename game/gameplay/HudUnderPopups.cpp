/*
 * Writes the canvas groups every frame, but touches the cameras only in the frame where the
 * covered state changes.
 */
#include "game/gameplay/HudUnderPopups.h"

#include "game/gameplay/GamePlayScript.h"

void HudUnderPopups::lateUpdate() {
    const GamePlayScript* screen = GamePlayScript::Static.get();
    const bool covered = screen && screen->PopupOrLoadingShown();
    for (const auto& held : hud) {
        engine::CanvasGroup* group = held.get();
        if (!group) continue;
        group->setAlpha(covered ? 0.0f : 1.0f);
        group->setBlocksRaycasts(!covered);
        group->setInteractable(!covered);
    }
    // covered_ starts false, so the views keep their scene setting until something first covers
    // the HUD.
    if (covered == covered_) return;
    covered_ = covered;
    for (const auto& held : views)
        if (engine::Camera* view = held.get()) view->setEnabled(!covered);
}
