/*
 * A sequence begun in start holds the delay, then switches the object off.
 */
#include "game/effects/DisableObject.h"

#include "engine/core/Object.h"

void DisableObject::start() { startSequence(DeactivateLater()); }

engine::Sequence DisableObject::DeactivateLater() {
    co_await engine::waitSeconds(time);
    object().setActive(false);
}
