/*
 * Switches its own object off once the feed is fetched and its placement is unset or inactive.
 */
#include "game/services/BundledIconBackdrop.h"

#include "game/services/ServerIconAD.h"

void BundledIconBackdrop::update() {
    const ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    const engine::Object* slot = placement.get();
    if (!feed || !feed->adsFetched || (slot && slot->activeSelf())) return;
    object().setActive(false);
}
