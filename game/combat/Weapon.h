// A weapon or projectile that flies or aims: its kind, its locked target and whether the physics
// world moves it. PhysicsProcessing runs every physics step, Processing every frame.
#pragma once

#include "game/combat/BaseWeapon.h"
#include "game/combat/WeaponType.h"

namespace Heliwing::Weapons {

class Weapon : public BaseWeapon {
public:
    Heliwing::Weapons::WeaponType WeaponType = Heliwing::Weapons::WeaponType::Standard;
    bool RigidbodyProjectile = false;

    virtual engine::Object* GetTarget() const { return target_.get(); }
    virtual void SetTarget(engine::Object* value) { target_ = value; }
    virtual void PhysicsProcessing() {}
    virtual void Processing() {}

protected:
    void fixedUpdate() override { PhysicsProcessing(); }
    void update() override { Processing(); }

private:
    engine::Ref<engine::Object> target_;
};

} // namespace Heliwing::Weapons
