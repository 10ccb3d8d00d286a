// A turret's aiming: picks the nearest object of its target tags within range, turns toward it,
// fires its weapon controller while pointing at it, and lets go after 3 s to pick again. A
// target with an alarm relay counts the turret while it is the turret's target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/PursuitTarget.h"
#include "game/combat/WeaponController.h"

namespace Heliwing::Weapons::AI {

class AILook : public engine::Behaviour {
public:
    std::vector<std::string> TargetTag{"Enemy"};
    float Distance = 1000;
    engine::Ref<Heliwing::Weapons::WeaponController> WeaponController;
    int indexWeapon = 0;
    float timeAIattack = 0;

    // Null when none is set or it has been destroyed.
    engine::Object* target() const { return _target.get(); }
    void setTarget(engine::Object* value) { _target.set(value, object()); }
    void SetFollowAlarm(engine::Object* target, bool isBeginFollow);
    void LookProcessing();

protected:
    void start() override;
    void update() override { LookProcessing(); }
    void onDestroy() override { _target.withdraw(object()); }

private:
    PursuitTarget _target{PursuitAlarm::Radar};
};

} // namespace Heliwing::Weapons::AI
