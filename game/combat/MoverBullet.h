// A straight projectile: removed after Lifetime whole seconds; each physics step it either points
// along the velocity the physics world gives it or is driven along its forward at Speed.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/combat/Weapon.h"

namespace Heliwing::Weapons {

class MoverBullet : public Weapon {
public:
    int Lifetime = 0;
    float Speed = 80;
    float SpeedMax = 80;
    float SpeedMult = 1;
    engine::Ref<engine::Rigidbody> bRigidbody;

    void Initialize() override;
    void PhysicsProcessing() override;
};

} // namespace Heliwing::Weapons
