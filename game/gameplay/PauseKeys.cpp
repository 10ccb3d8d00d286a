/*
 * Turns a key press into one call on the gameplay screen, resume or pause according to its state.
 */
#include "game/gameplay/PauseKeys.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "game/gameplay/GamePlayScript.h"

namespace {

// SDL's game controllers number Start 6.
constexpr int kPadStart = 6;

bool PausePressed(const engine::Input& input) {
    // A pad's B arrives as Escape.
    return input.getKeyDown(engine::Key::Escape) || input.getKeyDown(engine::Key::P) ||
           input.getKeyDown(engine::joystickButtonKey(kPadStart));
}

} // namespace

void PauseKeys::update() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (!screen || !PausePressed(host().service<engine::Input>())) return;
    // The branches exclude each other, so one press cannot resume and pause again in the same
    // frame.
    if (screen->PausePopupOpen())
        screen->BtnResume();
    else if (screen->LevelRunning())
        screen->BtnPause();
}
