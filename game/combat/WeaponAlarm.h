// The alarm relay on the object enemies pursue (the player's helicopter): counts the turrets and
// the homing missiles that have it as their target and raises or clears the radar and rocket
// alarms. Both lists allow duplicates; every registration reports the alarm on again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Heliwing::Weapons::Alarm {

class WeaponAlarm : public engine::Behaviour {
public:
    engine::Event<bool> OnRadarAlarm;
    engine::Event<bool> OnRocketAlarm;
    std::vector<engine::Ref<engine::Object>> radarOwners;
    std::vector<engine::Ref<engine::Object>> rocketOwners;

    void StartFollowPlayer(engine::Object& owner);
    void CancelFollowPlayer(engine::Object& owner);
    void StartRocketFollowPlayer(engine::Object& owner);
    void CancelRocketFollowPlayer(engine::Object& owner);
};

} // namespace Heliwing::Weapons::Alarm
