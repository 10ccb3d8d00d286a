// Base of the warheads: what they spawn when they go off and how much damage they carry.
#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/BaseWeapon.h"

namespace Heliwing::Weapons {

class DamageBase : public BaseWeapon {
public:
    engine::Prefab Effect;
    int Damage = 20;
};

} // namespace Heliwing::Weapons
