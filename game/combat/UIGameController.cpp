#include "game/combat/UIGameController.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"

namespace Heliwing::Controllers {

namespace {

void show(engine::Ref<engine::Object>& object, bool visible) {
    if (engine::Object* o = object.get()) o->setActive(visible);
}

void write(engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

void fill(engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.get()) i->setFillAmount(amount);
}

// Which entry of WeaponIcons shows each weapon kind; -1 keeps the icon.
int iconIndex(Heliwing::Weapons::WeaponType type) {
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

void UIGameController::SetPlayer(PlayerController* player) {
    show(PlayerUI, true);
    if (!player) return;
    engine::Object& helicopter = player->object();
    WeaponController = helicopter.getComponentInChildren<Heliwing::Weapons::WeaponController>();
    WeaponAlarm = helicopter.getComponentInChildren<Heliwing::Weapons::Alarm::WeaponAlarm>();
    PlayerDamageManager = helicopter.getComponentInChildren<Heliwing::Weapons::PlayerDamageManager>();

    if (auto* weapons = WeaponController.get())
        weaponToken_ = weapons->OnChangeCurrentWeapon.subscribe(*this, [this] { OnChangeCurrentWeapon(); });
    else
        engine::Log::warning("UIGameController:  WeaponController not found");

    if (auto* hp = PlayerDamageManager.get()) {
        hpToken_ = hp->OnHPChanged.subscribe(*this, [this](float percent) { PlayerHPChanged(percent); });
        write(HpValueText, std::to_string(hp->HP));
        fill(HpIcon, 1);
    } else {
        engine::Log::warning("UIGameController:  PlayerDamageManager not found");
    }

    auto* alarm = WeaponAlarm.get();
    if (!alarm) {
        engine::Log::warning("UIGameController: WeaponAlarm not found");
        return;
    }
    radarToken_ = alarm->OnRadarAlarm.subscribe(*this, [this](bool on) { SetRadarAlarm(on); });
    rocketToken_ = alarm->OnRocketAlarm.subscribe(*this, [this](bool on) { SetRocketAlarm(on); });
    show(RocketAlarm, false);
    show(EnemyRadarAlarm, false);
}

void UIGameController::DeletePlayer(PlayerController*) {
    show(PlayerUI, false);
    show(RocketAlarm, false);
    show(EnemyRadarAlarm, false);
    if (auto* hp = PlayerDamageManager.get()) hp->OnHPChanged.unsubscribe(hpToken_);
    if (auto* weapons = WeaponController.get()) weapons->OnChangeCurrentWeapon.unsubscribe(weaponToken_);
    if (auto* alarm = WeaponAlarm.get()) {
        alarm->OnRadarAlarm.unsubscribe(radarToken_);
        alarm->OnRocketAlarm.unsubscribe(rocketToken_);
    }
    hpToken_ = weaponToken_ = radarToken_ = rocketToken_ = 0;
}

void UIGameController::PlayerHPChanged(float percent) {
    auto* hp = PlayerDamageManager.get();
    if (!hp) return;
    write(HpValueText, std::to_string(hp->HP));
    fill(HpIcon, percent);
}

void UIGameController::SetRadarAlarm(bool isActivate) { show(EnemyRadarAlarm, isActivate); }

void UIGameController::SetRocketAlarm(bool isActivate) { show(RocketAlarm, isActivate); }

void UIGameController::OnChangeCurrentWeapon() {
    auto* weapons = WeaponController.get();
    if (!weapons) return;
    Heliwing::Weapons::WeaponLauncher* w = weapons->GetCurrentWeapon();
    if (!w) return;
    const int index = iconIndex(w->WeaponType);
    if (engine::Image* icon = WeaponIcon.get(); icon && index >= 0 && index < static_cast<int>(WeaponIcons.size()))
        icon->setSprite(WeaponIcons[static_cast<std::size_t>(index)]);
    write(BulletCount, std::to_string(w->Ammo) + "/" + std::to_string(w->AmmoMax));
}

void UIGameController::SwitchUpWeapon() {
    if (auto* weapons = WeaponController.get()) weapons->SwitchWeaponUp();
}

void UIGameController::update() {
    auto* weapons = WeaponController.get();
    if (!weapons) return;
    if (Heliwing::Weapons::WeaponLauncher* w = weapons->GetCurrentWeapon()) fill(ReloadProcess, 1 - w->ReloadingProcess);
}

} // namespace Heliwing::Controllers
