/*
 * On the first touch of a dummy enemy, stops its mover, notes the cause and starts the sequence
 * that fails the level a second later.
 */
#include "game/gameplay/EnemyHit.h"

#include "engine/physics/Collision.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/LevelEndContact.h"
#include "kits/paths/PathMover.h"

void EnemyHit::start() { once = false; }

void EnemyHit::onCollisionEnter(engine::Collision& collision) {
    engine::Object* other = collision.object;
    if (!other || !other->compareTag("DummyEnemy") || once) return;
    once = true;
    if (auto* mover = other->getComponentInParent<kits::paths::PathMover>()) mover->Pause(0);
    // Noted before the delay because GamePlayScript keeps the first cause it is given and
    // LevelFail prints it.
    if (GamePlayScript* screen = GamePlayScript::Static.get()) screen->NoteLevelEnd(LevelEndCause::CaughtByDummyEnemy());
    startSequence(HitEnemy());
}

engine::Sequence EnemyHit::HitEnemy() {
    gameplay::HideScreenForResult();
    co_await engine::waitSeconds(1);
    if (GamePlayScript* screen = GamePlayScript::Static.get()) screen->LevelFail();
}
