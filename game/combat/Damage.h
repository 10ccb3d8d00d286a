// The warhead of a shot: detonates on contact (or on a fuse), damages what it hit or everything
// in a sphere, spawns its effect and removes its projectile. Colliders of the owner's hierarchy
// never set it off.
#pragma once

#include "game/combat/DamageBase.h"

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace Heliwing::Weapons {

class Damage : public DamageBase {
public:
    bool Explosive = false;
    float ExplosionRadius = 20;
    float ExplosionForce = 1000;
    bool HitedActive = true;
    float TimeActive = 0;
    float timetemp = 0;

    void Initialize() override;
    // Detonate now. A warhead goes off once: later calls (a second contact in the same step, the
    // missile's end-of-life call after a contact) do nothing.
    void Active();
    void ExplosionDamage();
    void NormalDamage(engine::Object& target);
    void SetDemage(engine::Object& target);
    // The amount it carries (the base's field, which this class's own name hides).
    int Amount() const { return DamageBase::Damage; }

protected:
    void update() override;
    void onCollisionEnter(engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool wentOff_ = false;
};

} // namespace Heliwing::Weapons
