// The helicopter scene's heads-up display: hit points as a number and a gauge, the current
// weapon's icon and ammunition, the reload gauge, the radar and rocket alarms, and the four
// flight readouts the helicopter controller writes. The spawn hub hands it each new helicopter
// and takes it back when the helicopter is destroyed.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/IPlayerGhost.h"

namespace Heliwing::Weapons {
class WeaponController;
class PlayerDamageManager;
namespace Alarm {
class WeaponAlarm;
}
} // namespace Heliwing::Weapons

namespace Heliwing::Controllers {

class UIGameController : public engine::Behaviour, public IPlayerGhost {
public:
    static inline engine::Ref<UIGameController> runtime;

    engine::Ref<engine::Object> PlayerUI;
    engine::Ref<engine::Text> UpDragView;
    engine::Ref<engine::Text> HeigthUpView;
    engine::Ref<engine::Text> HeigthView;
    engine::Ref<engine::Text> EngineForceView;
    engine::Ref<Heliwing::Weapons::WeaponController> WeaponController;
    engine::Ref<engine::Image> WeaponIcon;
    engine::Ref<engine::Text> BulletCount;
    engine::Ref<engine::Image> ReloadProcess;
    // Indexed by weapon kind (see OnChangeCurrentWeapon); at least six entries.
    std::vector<engine::SpritePtr> WeaponIcons;
    engine::Ref<Heliwing::Weapons::Alarm::WeaponAlarm> WeaponAlarm;
    engine::Ref<engine::Object> EnemyRadarAlarm;
    engine::Ref<engine::Object> RocketAlarm;
    engine::Ref<Heliwing::Weapons::PlayerDamageManager> PlayerDamageManager;
    engine::Ref<engine::Text> HpValueText;
    engine::Ref<engine::Image> HpIcon;

    void SetPlayer(PlayerController* player) override;
    void DeletePlayer(PlayerController* player) override;
    void PlayerHPChanged(float percent);
    void SetRadarAlarm(bool isActivate);
    void SetRocketAlarm(bool isActivate);
    void OnChangeCurrentWeapon();
    void SwitchUpWeapon();
    // The info panel and the restart belong to the gameplay screen; these stay for old bindings.
    void ShowInfoPanel(bool) {}
    void ShowInfo() {}
    void HideInfo() {}
    void RestartGame() {}

protected:
    void awake() override { runtime = *this; }
    void update() override;

private:
    engine::EventToken hpToken_ = 0;
    engine::EventToken weaponToken_ = 0;
    engine::EventToken radarToken_ = 0;
    engine::EventToken rocketToken_ = 0;
};

} // namespace Heliwing::Controllers
