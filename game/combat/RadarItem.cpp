/*
 * Registers once at start; the radar reads TargetType only in that call.
 */
#include "game/combat/RadarItem.h"

#include "game/combat/RadarSystem.h"

namespace Heliwing::Radar {

void RadarItem::start() {
    if (RadarSystem* radar = RadarSystem::runtime.get()) radar->AddTarget(this);
}

} // namespace Heliwing::Radar
