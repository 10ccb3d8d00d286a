/*
 * Steers a missile through its heading alone: Processing turns it toward the target, and the
 * physics step sets the velocity along its forward. Target changes go through SetTarget, which
 * keeps the alarm on the target's relay in step.
 */
#include "game/combat/MoverMissile.h"

#include "engine/core/Host.h"
#include "game/combat/Aiming.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/Damage.h"

namespace Heliwing::Weapons {

void MoverMissile::start() {
    timeCount = time().time();
    host().destroy(object(), LifeTime);
    mRigidbody = getComponent<engine::Rigidbody>();
}

void MoverMissile::SetTarget(engine::Object* value) { target_.set(value, object()); }

void MoverMissile::SetFollowAlarm(engine::Object* target, bool isBeginFollow) {
    PursuitTarget::SetFollowAlarm(target, object(), isBeginFollow, PursuitAlarm::Rocket);
}

// Without this the relay of a live target would go on counting a missile that is gone.
void MoverMissile::onDestroy() { target_.withdraw(object()); }

void MoverMissile::PhysicsProcessing() {
    engine::Rigidbody* body = mRigidbody.get();
    if (!body) return;
    const float step = time().fixedDeltaTime();
    engine::Vec3 velocity = transform().forward() * Speed * step;
    velocity += CombatRandom::of(host()).jitter(Noise);
    body->setVelocity(velocity);
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::Processing() {
    const float now = time().time();
    // Started at 10 s with a LifeTime of 5, this holds from 14.5 s, ahead of the removal due at 15
    // s.
    if (now >= timeCount + LifeTime - 0.5f)
        if (auto* warhead = getComponent<Damage>()) warhead->Active();

    if (engine::Object* target = GetTarget()) {
        const engine::Vec3 aim = target->transform().position();
        const engine::Quat look = lookAtRotation(transform().position(), aim, transform().rotation());
        // Turns by a share of the remaining angle: with Damping 3 and a 0.02 s step, 6 percent, so
        // the turn slows as it lines up.
        transform().setRotation(engine::math::slerp(transform().rotation(), look, time().deltaTime() * Damping));
        // Tested after the turn, so a target that this pass brings back into the cone is kept.
        if (cosineTo(transform(), aim) < TargetLockDirection) SetTarget(nullptr);
    }

    if (Seeker) {
        SetTargetForSeek();
        // When the target is lost, locked still blocks the search above; clearing it lets the next
        // pass search.
        if (!GetTarget()) locked = false;
    }
}

void MoverMissile::SetTargetForSeek() {
    if (timeToRock <= DurationLock) ++timeToRock;
    if (locked || GetTarget()) return;
    // Above any int DistanceLock, so the first candidate that qualifies is taken.
    float best = 2147483648.0f;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 ahead = transform().forward();
    for (const std::string& tag : TargetTag) {
        for (engine::Object* candidate : liveTagged(host(), tag)) {
            const engine::Vec3 p = candidate->transform().position();
            const float c = cosineTo(here, ahead, p);
            const float d = glm::distance(here, p);
            if (c >= TargetLockDirection && d < static_cast<float>(DistanceLock)) {
                // Candidates at 60, 40 and 50 set the first, then the second; the first has its
                // alarm raised and withdrawn again.
                if (d < best) {
                    SetTarget(candidate);
                    best = d;
                }
                locked = true;
            }
        }
    }
}

} // namespace Heliwing::Weapons
