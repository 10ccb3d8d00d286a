// The helicopter scene's interface over the shared gameplay screen: the combat HUD
// (`UIGameController`: hit points, weapon, ammunition, reload, alarms, flight readouts, weapon
// button), the helicopter's on-screen controls, and the help overlay with its keyboard and
// touch panels.
//
// What it makes, by name, under the gameplay canvas:
//   "CombatHud" (UIGameController) > "PlayerUI" > "HitPoints" ("HpIcon", "HpValue"),
//     "Weapon" ("WeaponIcon", "BulletCount", "Reload", button "BtnWeapon"), "EnemyRadarAlarm",
//     "RocketAlarm", "Readouts" ("UpForce", "ToGround", "Height", "Engine")
//   under `controls`: "HeliControls" > "MoveStick" (axes Horizontal/Vertical), "LiftStick"
//     (axis Shift), hold buttons "TurnLeft", "TurnRight" (axis TurnForce), "EngineUp",
//     "EngineDown" (axis Energy), "Fire" (button Fire2); button "BtnInput" switches the input
//     controller between the keys and these controls
//   "HelpOverlay" (hidden) > "HelpKeyboard", "HelpTouch" (both hidden): a demo controller shows
//     the overlay and the panel for the current input
#pragma once

#include "scenes/GameplayScreen.h"

namespace Heliwing::Controllers {
class UIGameController;
}

namespace scenes {

Heliwing::Controllers::UIGameController& buildCombatHud(engine::Host& host, GameplayScreen& screen);

} // namespace scenes
