// The target of a pursuer (a turret or a homing missile) together with the alarm it raises on
// that target's relay. Taking a new target withdraws from the previous one first, so a relay
// never keeps a pursuer that has moved on to another object.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Heliwing::Weapons {

enum class PursuitAlarm { Radar, Rocket };

class PursuitTarget {
public:
    explicit PursuitTarget(PursuitAlarm kind) : kind_(kind) {}

    // Null once the target has been destroyed.
    engine::Object* get() const { return target_.get(); }
    // Writes the target for `pursuer`: none withdraws from the live old target; an object
    // other than the current one withdraws from the old and registers with the new.
    void set(engine::Object* next, engine::Object& pursuer);
    // Withdraws from the live target without forgetting it (the pursuer is going away).
    void withdraw(engine::Object& pursuer) const;

    // Registers or withdraws `pursuer` on the relay of `target` itself (not its descendants).
    static void SetFollowAlarm(engine::Object* target, engine::Object& pursuer, bool isBeginFollow,
                               PursuitAlarm kind);

private:
    PursuitAlarm kind_;
    engine::Ref<engine::Object> target_;
};

} // namespace Heliwing::Weapons
