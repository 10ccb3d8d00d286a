// The part every gameplay scene shares: the play-record reset, the music, win and loss sounds,
// the main camera under a turning sky, the gameplay screen (`GamePlayScript`) with its in-play
// interface, popups, star rows, loading panels and on-screen driving controls, the level clock
// (`TimeHandler`) and the level set-up controller (`Game_Controller`) with the vehicle kit's
// settings object. A scene calls `buildGameplayScreen` first, then adds its own content and fills
// the set-up controller's arrays (all inside the same scene build, before any awake runs).
//
// What it makes, by name (tests and other builders find them so):
//   "ResetVariables", "AudioSource" (music), "Win", "Lose", "Sounds" (click), "Main Camera"
//   (tag MainCamera), "Sun", "TimeHandler", "VehicleSettings", "Game_Controller",
//   "GameplayCanvas" (carries GamePlayScript and the Canvas the end triggers switch off):
//     "InPlay" (the one entry of `disableObjects`): "BtnPause", "BtnSetting", "Clock"
//        ("RunningTime", "ParTime"), "BtnTexture" (paint, hidden until the screen starts)
//     "Controls" (`controls`) > "gas" (`gas`): hold buttons "Gas", "Brake", "Left", "Right"
//        publishing the virtual buttons of the same names, and "SteeringWheel" publishing the
//        axis "Steering"; which of them show follows the chosen control scheme
//     popups 0 "PausePopup" (BtnResume, BtnPauseReplay, BtnPauseMenu), 1 "FailPopup"
//        ("FailReason", the line that says why; BtnFailReplay, BtnFailMenu), 2 "CompletePopup" (Stars1 row, "ResultTime", BtnNext,
//        BtnCompleteReplay, BtnCompleteMenu), 3 "AllCompletePopup" (Stars2 row, "ResultTime",
//        BtnAllNext, BtnAllReplay, BtnAllMenu),
//        5 "RatePopup" (BtnRateUs, BtnNo), 6 "SettingsPopup" (BtnTouch, BtnSteering, BtnTilt);
//        index 4 stays empty
//     "Hud" (a canvas group: the scene's own read-outs, hidden under the popups),
//     "ZeroAlphaImage" (clear overlay for the race finish), "Loading", "LoadingAd"
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"

class GamePlayScript;
class TimeHandler;
class HudUnderPopups;
class Game_Controller;
namespace kits::vehicles {
class VehicleSettings;
}

namespace scenes {

struct GameplayScreenParams {
    // The sky's colour ("_Tint" of the sky material; "_Rotation" turns it).
    engine::Color skyTint{0.55f, 0.80f, 0.98f, 1};
    // The car's and boat's on-screen driving controls under `gas`; a scene whose vehicle reads
    // other controls (the helicopter) leaves them out and puts its own under `controls`.
    bool drivingControls = true;
    // A directional sun light for outdoor scenes.
    bool sun = true;
};

// What the builder made, for the scene to wire its own content to.
struct GameplayScreen {
    GamePlayScript* screen = nullptr;
    TimeHandler* clock = nullptr;
    // The set-up controller: the scene fills LPlay, levelPositions, environments,
    // cameraPositions and player (mainCamera and vehicleSettings are set here).
    Game_Controller* setUp = nullptr;
    // Give it to the vehicles the kit drives (`VehicleController::settings`).
    kits::vehicles::VehicleSettings* vehicleSettings = nullptr;
    engine::Object* camera = nullptr;
    // The canvas object and, under it, the in-play root, the controls root and `gas`.
    engine::Object* canvas = nullptr;
    engine::Object* inPlay = nullptr;
    engine::Object* controls = nullptr;
    engine::Object* gas = nullptr;
    // The level's read-outs (race HUD, combat HUD): under the popups and hidden while a popup or a
    // loading panel shows. A HUD on a canvas of its own adds its group to `hudUnderPopups->hud`.
    engine::Object* hud = nullptr;
    HudUnderPopups* hudUnderPopups = nullptr;
    // The paint button: the scene binds it to its vehicle's ChangeTexture::ChangeVahicleTexture.
    engine::Button* paintButton = nullptr;
    engine::MaterialPtr sky;
};

GameplayScreen buildGameplayScreen(engine::Host& host, const GameplayScreenParams& params = {});

} // namespace scenes
