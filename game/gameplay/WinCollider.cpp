/*
 * Turns the first entry of an object tagged Player into a single win sequence that ends in the
 * screen's LevelWin().
 */
#include "game/gameplay/WinCollider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/LevelEndContact.h"

void WinCollider::start() { once = false; }

void WinCollider::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player") || once) return;
    // Set before the sequence starts, so another collider entering during the wait cannot start a
    // second win.
    once = true;
    startSequence(ReachGoal(other.object()));
}

engine::Sequence WinCollider::ReachGoal(engine::Ref<engine::Object> entering) {
    gameplay::HideScreenForResult();
    co_await engine::waitSeconds(1);
    // The vehicle may be gone after the wait, so the reference is resolved only now.
    if (engine::Object* vehicle = entering.get())
        if (auto* body = vehicle->getComponentInParent<engine::Rigidbody>()) body->setKinematic(true);
    if (GamePlayScript* screen = GamePlayScript::Static.get()) screen->LevelWin();
}
