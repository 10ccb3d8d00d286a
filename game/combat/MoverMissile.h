// A homing missile: flies along its forward with jitter, turns toward its target, drops the
// target when it falls out of the lock cone, and (as a seeker) looks for the nearest target in
// its cone and range. Its warhead detonates half a second before its removal time. A target
// with an alarm relay counts the missile while it is locked on.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/PursuitTarget.h"
#include "game/combat/Weapon.h"

namespace Heliwing::Weapons {

class MoverMissile : public Weapon {
public:
    float Damping = 3;
    float Speed = 80;
    float SpeedMax = 80;
    float SpeedMult = 1;
    engine::Vec3 Noise{20, 20, 20};
    float TargetLockDirection = 0.5f;
    int DistanceLock = 70;
    int DurationLock = 40;
    bool Seeker = false;
    float LifeTime = 5;
    bool locked = false;
    int timeToRock = 0;
    float timeCount = 0;
    engine::Ref<engine::Rigidbody> mRigidbody;

    engine::Object* GetTarget() const override { return target_.get(); }
    // Raises the alarm on a new target and withdraws it from the one it replaces.
    void SetTarget(engine::Object* value) override;
    void SetFollowAlarm(engine::Object* target, bool isBeginFollow);
    void SetTargetForSeek();

    void PhysicsProcessing() override;
    void Processing() override;

protected:
    // The missile's own start: it does not run Initialize.
    void start() override;
    void onDestroy() override;

private:
    PursuitTarget target_{PursuitAlarm::Rocket};
};

} // namespace Heliwing::Weapons
