/*
 * Aims at the target's current position and keeps its last rotation when there is none.
 */
#include "game/effects/LookatObject.h"

#include "engine/core/Object.h"

void LookatObject::update() {
    if (engine::Object* t = target.get()) transform().lookAt(t->transform().position());
}
