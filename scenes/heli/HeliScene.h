// The helicopter scene "RC Heli OI": the shared gameplay screen, the three places, the content,
// spawn and camera markers of the helicopter levels (2, 5, 8, 11), the combat HUD, the radar,
// the input controller, the follow camera and the spawn hub that creates the player's
// helicopter at the level's spawn point.
//
// Beyond the shared screen's objects it makes, by name: "Environment0".."Environment2",
// "HeliLevel" + N, "LevelPositions" (markers "HeliStart" + N), "CameraPositions" ("HeliCamera"
// + N), "CameraRig" (FollowTargetCamera; the main camera hangs behind it), "HeliInput"
// (InputController and its HelicopterInputModel), "PlayerSpawn" (the spawn hub, GameController;
// placed and switched on by the level set-up), "Radar" and the HUD objects of CombatHud.h.
// The helicopter itself is "PlayerHelicopter".
#pragma once

#include "engine/core/Host.h"

namespace scenes {

void buildHeliScene(engine::Host& host);

} // namespace scenes
