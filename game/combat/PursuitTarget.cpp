/*
 * Keeps a pursuer's target and the alarm on that target's relay in step. Registering and
 * withdrawing both pass through SetFollowAlarm, which does nothing for a null target or one
 * without a relay.
 */
#include "game/combat/PursuitTarget.h"

#include "game/combat/WeaponAlarm.h"

namespace Heliwing::Weapons {

void PursuitTarget::SetFollowAlarm(engine::Object* target, engine::Object& pursuer, bool isBeginFollow,
                                   PursuitAlarm kind) {
    if (!target) return;
    auto* relay = target->getComponent<Alarm::WeaponAlarm>();
    if (!relay) return;
    if (kind == PursuitAlarm::Radar) {
        if (isBeginFollow)
            relay->StartFollowPlayer(pursuer);
        else
            relay->CancelFollowPlayer(pursuer);
    } else {
        if (isBeginFollow)
            relay->StartRocketFollowPlayer(pursuer);
        else
            relay->CancelRocketFollowPlayer(pursuer);
    }
}

// Setting the current target again sends nothing, so a pursuer may repeat the call without
// registering twice. An old target that has been destroyed reads as null and gets no withdrawal.
void PursuitTarget::set(engine::Object* next, engine::Object& pursuer) {
    engine::Object* old = target_.get();
    if (!next) {
        if (old) SetFollowAlarm(old, pursuer, false, kind_);
    } else if (next != old) {
        if (old) SetFollowAlarm(old, pursuer, false, kind_);
        SetFollowAlarm(next, pursuer, true, kind_);
    }
    target_ = next;
}

void PursuitTarget::withdraw(engine::Object& pursuer) const { SetFollowAlarm(target_.get(), pursuer, false, kind_); }

} // namespace Heliwing::Weapons
