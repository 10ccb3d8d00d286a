/*
 * Handles a ground contact in two stages: first the damage, then the end of the level on the
 * gameplay screen.
 */
#include "game/combat/PlayerDamageManager.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "game/combat/DestroyHelicopter.h"
#include "game/gameplay/GamePlayScript.h"

namespace Heliwing::Weapons {

void PlayerDamageManager::onTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (!touched.compareTag("Ground")) return;
    ApplyDamage(GroundDamage);
    // The search starts at the touched object and climbs its parents; ground without the component
    // is skipped.
    if (auto* destroyer = touched.getComponentInParent<DestroyHelicopter>()) destroyer->Dead();
    EndLevelOnGround();
}

void PlayerDamageManager::EndLevelOnGround() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    // Without a gameplay screen nothing here ends the level, though the damage has already been
    // applied.
    if (!screen) return;
    screen->NoteLevelEnd(LevelEndCause::TouchedGround());
    screen->ColorChangeToZero();
    if (engine::Object* canvasObject = screen->canvas.get())
        if (auto* canvas = canvasObject->getComponent<engine::Canvas>()) canvas->setEnabled(false);
    screen->GameOver();
}

} // namespace Heliwing::Weapons
