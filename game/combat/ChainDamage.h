// A warhead that delivers no damage itself: when it starts it spawns chain objects aimed at the
// targets ahead of it, each nearer than the one before.
#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/DamageBase.h"

namespace Heliwing::Weapons {

class ChainDamage : public DamageBase {
public:
    engine::Prefab ChainObject;
    int NumberChain = 5;
    int Distance = 100;
    float Direction = 0.5f;

    void Initialize() override;
};

} // namespace Heliwing::Weapons
