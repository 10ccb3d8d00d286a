/*
 * Runs the gameplay screen's own colour change first, then disables its canvas component; without
 * a registered gameplay screen it does nothing.
 */
#include "game/gameplay/LevelEndContact.h"

#include "engine/ui/Canvas.h"
#include "game/gameplay/GamePlayScript.h"

namespace gameplay {

void HideScreenForResult() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (!screen) return;
    screen->ColorChangeToZero();
    if (engine::Object* canvas = screen->canvas.get())
        if (auto* component = canvas->getComponent<engine::Canvas>()) component->setEnabled(false);
}

} // namespace gameplay
