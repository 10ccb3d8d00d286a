#include "game/gameplay/PauseOnFocusLoss.h"

#include "engine/core/Host.h"
#include "engine/platform/AppFocus.h"
#include "game/gameplay/GamePlayScript.h"

void PauseOnFocusLoss::onEnable() {
    token_ = host().service<engine::AppFocus>().lost.subscribe(*this, [this] { FocusLost(); });
}

void PauseOnFocusLoss::onDisable() {
    // Looked up with a null check, unlike in onEnable(), so disabling still works when no focus
    // service is found.
    if (auto* focus = host().findService<engine::AppFocus>()) focus->lost.unsubscribe(token_);
    token_ = 0;
}

void PauseOnFocusLoss::FocusLost() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    // Stopped time means a pause popup (or a result) is up already.
    if (screen && screen->LevelRunning()) screen->BtnPause();
}
