/*
 * Spawns the effect at most once, then has the host destroy the object.
 */
#include "game/combat/DestroyHelicopter.h"

#include "engine/core/Host.h"

void DestroyHelicopter::Dead() {
    if (Effect) {
        host().instantiate(Effect, transform().position(), transform().rotation());
        Effect = {};
    }
    host().destroy(object());
}
