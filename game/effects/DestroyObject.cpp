/*
 * Hands the delay to a sequence begun in start, which asks the host to destroy the object.
 */
#include "game/effects/DestroyObject.h"

#include "engine/core/Host.h"

void DestroyObject::start() { startSequence(RemoveLater()); }

engine::Sequence DestroyObject::RemoveLater() {
    co_await engine::waitSeconds(time);
    host().destroy(object());
}
