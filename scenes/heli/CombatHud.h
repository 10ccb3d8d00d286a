// The helicopter scene's interface over the shared gameplay screen: the combat HUD
// (`UIGameController`: hit points, weapon, ammunition, reload, alarms, flight readouts, weapon
// button), the helicopter's on-screen controls, and the help overlay with its keyboard and
// touch panels.
//
// What it makes, by name, under the gameplay canvas:
//   "CombatHud" (UIGameController) > "PlayerUI" > "HitPoints" ("HpIcon", "HpValue"),
//     "Weapon" ("WeaponIcon", "BulletCount", "Reload", button "BtnWeapon"), "EnemyRadarAlarm",
//     "RocketAlarm", "Readouts" ("UpForce", "ToGround", "Height", "Engine")
//   under `controls`: the combat kit's "HelicopterControls" (shown only in touch mode) with
//     captions, and button "BtnInput" that switches the input controller between the keys and
//     these controls
//   "HelpKeyboard", "HelpTouch" (hidden) and button "BtnHelp": shows the panel for the current
//     input and hides it again ("SHOW" / "CLOSE")
#pragma once

#include "scenes/common/GameplayScreen.h"

namespace Heliwing::Controllers {
class UIGameController;
}
namespace Heliwing::InputModel {
class InputController;
}

namespace scenes {

Heliwing::Controllers::UIGameController& buildCombatHud(engine::Host& host, GameplayScreen& screen,
                                                       Heliwing::InputModel::InputController& input);

} // namespace scenes
