/*
 * Polls until the gauge has a target, then returns before the tag search on later frames.
 */
#include "game/effects/TargetTaggedPlayer.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"

void TargetTaggedPlayer::update() {
    GyroscopeViewController* g = gauge.get();
    if (!g || g->TargetPlayer) return;
    if (engine::Object* player = host().findWithTag("Player")) g->TargetPlayer = player->ref();
}
