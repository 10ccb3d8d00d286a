// The helicopter HUD: follows the current player helicopter's hit points, weapon, ammunition,
// reload and pursuit alarms through their notifications, owns the four flight readouts the
// helicopter fills every physics step, and switches weapons from its button.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/IPlayerGhost.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"

namespace Heliwing::Controllers {

class UIGameController : public engine::Behaviour, public IPlayerGhost {
public:
    static engine::Ref<UIGameController> runtime;

    engine::Ref<engine::Object> PlayerUI;
    engine::Ref<engine::Text> UpDragView;
    engine::Ref<engine::Text> HeigthUpView;
    engine::Ref<engine::Text> HeigthView;
    engine::Ref<engine::Text> EngineForceView;
    engine::Ref<Heliwing::Weapons::WeaponController> WeaponController;
    engine::Ref<engine::Image> WeaponIcon;
    engine::Ref<engine::Text> BulletCount;
    engine::Ref<engine::Image> ReloadProcess;
    // At least six: the weapon kinds index into it.
    std::vector<engine::SpritePtr> WeaponIcons;
    engine::Ref<Heliwing::Weapons::Alarm::WeaponAlarm> WeaponAlarm;
    engine::Ref<engine::Object> EnemyRadarAlarm;
    engine::Ref<engine::Object> RocketAlarm;
    engine::Ref<Heliwing::Weapons::PlayerDamageManager> PlayerDamageManager;
    engine::Ref<engine::Text> HpValueText;
    engine::Ref<engine::Image> HpIcon;

    void SetPlayer(PlayerController* player) override;
    // The argument is not used.
    void DeletePlayer(PlayerController* player) override;
    void PlayerHPChanged(float percent);
    void SetRadarAlarm(bool isActivate);
    void SetRocketAlarm(bool isActivate);
    void OnChangeCurrentWeapon();
    // For the weapon button.
    void SwitchUpWeapon();
    // Kept for the scene's buttons; they do nothing (restarting is the gameplay screen's).
    void ShowInfoPanel(bool /*isShow*/) {}
    void ShowInfo() {}
    void HideInfo() {}
    void RestartGame() {}

protected:
    void awake() override { runtime = this; }
    void update() override;

private:
    engine::EventToken hpToken_ = 0, weaponToken_ = 0, radarToken_ = 0, rocketToken_ = 0;
};

} // namespace Heliwing::Controllers
