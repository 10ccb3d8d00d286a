/*
 * Keeps one list of pursuers per alarm and reports through its event: a start adds an entry and
 * raises the alarm, a cancel removes one and clears the alarm once the list is empty.
 */
#include "game/combat/WeaponAlarm.h"

#include <algorithm>

namespace Heliwing::Weapons::Alarm {
namespace {

void follow(std::vector<engine::Ref<engine::Object>>& owners, engine::Event<bool>& alarm, engine::Object& owner) {
    owners.emplace_back(owner);
    alarm.invoke(true);
}

void unfollow(std::vector<engine::Ref<engine::Object>>& owners, engine::Event<bool>& alarm, engine::Object& owner) {
    const engine::Ref<engine::Object> who(owner);
    auto it = std::find(owners.begin(), owners.end(), who);
    // Removes one entry only: an owner that started twice must cancel twice. A cancel with the
    // list already empty reports off again.
    if (it != owners.end()) owners.erase(it);
    if (owners.empty()) alarm.invoke(false);
}

} // namespace

void WeaponAlarm::StartFollowPlayer(engine::Object& owner) { follow(radarOwners, OnRadarAlarm, owner); }
void WeaponAlarm::CancelFollowPlayer(engine::Object& owner) { unfollow(radarOwners, OnRadarAlarm, owner); }
void WeaponAlarm::StartRocketFollowPlayer(engine::Object& owner) { follow(rocketOwners, OnRocketAlarm, owner); }
void WeaponAlarm::CancelRocketFollowPlayer(engine::Object& owner) { unfollow(rocketOwners, OnRocketAlarm, owner); }

} // namespace Heliwing::Weapons::Alarm
