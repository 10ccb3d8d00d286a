#include "game/combat/PlayerDamageManager.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/combat/DestroyHelicopter.h"

#if __has_include("game/gameplay/GamePlayScript.h")
#include "engine/ui/Canvas.h"
#include "game/gameplay/GamePlayScript.h"
#define HELIWING_HAS_GAMEPLAY_SCREEN 1
#endif

namespace Heliwing::Weapons {

void PlayerDamageManager::onTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (!touched.compareTag("Ground")) return;
    ApplyDamage(GroundDamage);
    if (auto* destroyer = touched.getComponentInParent<DestroyHelicopter>()) destroyer->Dead();
    EndLevelOnGround();
}

void PlayerDamageManager::EndLevelOnGround() {
#ifdef HELIWING_HAS_GAMEPLAY_SCREEN
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (!screen) return;
    screen->ColorChangeToZero();
    if (engine::Object* canvasObject = screen->canvas.get())
        if (auto* canvas = canvasObject->getComponent<engine::Canvas>()) canvas->setEnabled(false);
    screen->GameOver();
#endif
}

} // namespace Heliwing::Weapons
