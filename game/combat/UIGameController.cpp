/*
 * Ties the HUD to one helicopter at a time. SetPlayer() looks up the helicopter's weapon, alarm
 * and hit point components and subscribes to their events; the handlers then write the texts,
 * icons and alarm panels. DeletePlayer() takes the subscriptions back with the stored tokens, so
 * it must run before SetPlayer() is given another helicopter. The reload gauge has no event and is
 * read afresh every frame in update().
 */
#include "game/combat/UIGameController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/combat/PlayerController.h"
#include "game/combat/WeaponLauncher.h"

namespace Heliwing::Controllers {
namespace {

// Skips references that are unset or whose object is gone, so a scene may leave panels out.
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.get()) object->setActive(on);
}

// The icon entry of each weapon kind; -1 leaves the icon as it is.
int iconEntry(Heliwing::Weapons::WeaponType type) {
    using Heliwing::Weapons::WeaponType;
    switch (type) {
    case WeaponType::Standard: return 5;
    case WeaponType::WeaponMinigun: return 0;
    case WeaponType::WeaponMortar: return 2;
    case WeaponType::WeaponMiniRocket: return 1;
    case WeaponType::WeaponRocket: return 3;
    case WeaponType::WeaponBomb: return 4;
    }
    return -1;
}

} // namespace

engine::Ref<UIGameController> UIGameController::runtime;

void UIGameController::SetPlayer(PlayerController* player) {
    show(PlayerUI, true);
    if (!player) return;
    engine::Object& heli = player->object();
    WeaponController = heli.getComponentInChildren<Heliwing::Weapons::WeaponController>();
    WeaponAlarm = heli.getComponentInChildren<Heliwing::Weapons::Alarm::WeaponAlarm>();
    PlayerDamageManager = heli.getComponentInChildren<Heliwing::Weapons::PlayerDamageManager>();

    // Each component may be missing: its part of the HUD is then logged and left unconnected while
    // the others still work.
    if (auto* weapons = WeaponController.get())
        weaponToken_ = weapons->OnChangeCurrentWeapon.subscribe(*this, [this] { OnChangeCurrentWeapon(); });
    else
        engine::Log::warning("UIGameController:  WeaponController not found");

    if (auto* hp = PlayerDamageManager.get()) {
        hpToken_ = hp->OnHPChanged.subscribe(*this, [this](float percent) { PlayerHPChanged(percent); });
        // The event brings later changes; the value at the moment of takeover has to be written
        // here.
        if (auto* text = HpValueText.get()) text->setText(std::to_string(hp->HP));
        if (auto* icon = HpIcon.get()) icon->setFillAmount(1);
    } else {
        engine::Log::warning("UIGameController:  PlayerDamageManager not found");
    }

    auto* relay = WeaponAlarm.get();
    if (!relay) {
        engine::Log::warning("UIGameController: WeaponAlarm not found");
        return;
    }
    radarToken_ = relay->OnRadarAlarm.subscribe(*this, [this](bool on) { SetRadarAlarm(on); });
    rocketToken_ = relay->OnRocketAlarm.subscribe(*this, [this](bool on) { SetRocketAlarm(on); });
    // Both panels start hidden and from then on follow their events.
    show(RocketAlarm, false);
    show(EnemyRadarAlarm, false);
}

void UIGameController::DeletePlayer(PlayerController* /*player*/) {
    show(PlayerUI, false);
    show(RocketAlarm, false);
    show(EnemyRadarAlarm, false);
    // The components may have gone with the helicopter, and then there is nothing to unsubscribe
    // from.
    if (auto* hp = PlayerDamageManager.get()) hp->OnHPChanged.unsubscribe(hpToken_);
    if (auto* weapons = WeaponController.get()) weapons->OnChangeCurrentWeapon.unsubscribe(weaponToken_);
    if (auto* relay = WeaponAlarm.get()) {
        relay->OnRadarAlarm.unsubscribe(radarToken_);
        relay->OnRocketAlarm.unsubscribe(rocketToken_);
    }
}

// percent is a fraction for the fill, where 1 is full; the number shown is read from HP itself.
void UIGameController::PlayerHPChanged(float percent) {
    auto* hp = PlayerDamageManager.get();
    if (!hp) return;
    if (auto* text = HpValueText.get()) text->setText(std::to_string(hp->HP));
    if (auto* icon = HpIcon.get()) icon->setFillAmount(percent);
}

void UIGameController::SetRadarAlarm(bool isActivate) { show(EnemyRadarAlarm, isActivate); }
void UIGameController::SetRocketAlarm(bool isActivate) { show(RocketAlarm, isActivate); }

void UIGameController::OnChangeCurrentWeapon() {
    auto* weapons = WeaponController.get();
    Heliwing::Weapons::WeaponLauncher* w = weapons ? weapons->GetCurrentWeapon() : nullptr;
    if (!w) return;
    const int entry = iconEntry(w->WeaponType);
    if (entry >= 0) {
        // A list too short for the weapon kind is logged and the old icon stays, while the
        // ammunition text is still updated. A bomb uses entry 4 and so needs five entries.
        if (entry >= static_cast<int>(WeaponIcons.size()))
            engine::Log::error("UIGameController: WeaponIcons has no entry " + std::to_string(entry));
        else if (auto* icon = WeaponIcon.get())
            icon->setSprite(WeaponIcons[static_cast<std::size_t>(entry)]);
    }
    if (auto* text = BulletCount.get()) text->setText(std::to_string(w->Ammo) + "/" + std::to_string(w->AmmoMax));
}

void UIGameController::SwitchUpWeapon() {
    if (auto* weapons = WeaponController.get()) weapons->SwitchWeaponUp();
}

void UIGameController::update() {
    auto* weapons = WeaponController.get();
    Heliwing::Weapons::WeaponLauncher* current = weapons ? weapons->GetCurrentWeapon() : nullptr;
    if (!current) return;
    // ReloadingProcess falls from 1 to 0 during a reload, so the gauge fills up: 0.75 still to go
    // shows as 0.25.
    if (auto* gauge = ReloadProcess.get()) gauge->setFillAmount(1 - current->ReloadingProcess);
}

} // namespace Heliwing::Controllers
