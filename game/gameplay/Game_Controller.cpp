/*
 * Sets a level up in two passes, both driven by the stored level number. The awake pass shows an
 * environment, moves or switches off the main camera where the level asks for it, and applies the
 * touch scheme; the start pass shows the level's own content and places the vehicle before
 * switching it on. The scheme buttons share one routine that writes the vehicle settings first and
 * then updates the gameplay screen. References and looked-up elements are tested for null before
 * use.
 */
#include "game/gameplay/Game_Controller.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/SceneArray.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/progress/_PlayerPrefs.h"

namespace {

constexpr const char* kControllerOwner = "Game_Controller";

} // namespace

void Game_Controller::awake() {
    Static = engine::Ref<Game_Controller>(this);
    StartGame();
    TouchScreenControls();
}

void Game_Controller::start() { SetInitial(); }

// Levels share environments, so the index is picked per level and is not the level number: level 5
// shows environments[2] and puts the camera at cameraPositions[4]. Levels 3, 9 and 12 show none
// here, and a number outside 1 to 12 changes nothing.
void Game_Controller::StartGame() {
    switch (_PlayerPrefs::GetCurrentLevelNumber()) {
    case 1: SwitchEnvironment(1); break;
    case 2:
        SwitchEnvironment(1);
        CameraToMarker(2);
        break;
    case 3:
    case 9:
    case 12: SetMainCamera(false); break;
    case 4: SwitchEnvironment(2); break;
    case 5:
        SwitchEnvironment(2);
        CameraToMarker(5);
        break;
    case 6:
        SetMainCamera(false);
        SwitchEnvironment(3);
        for (auto& component : raceComponents)
            if (engine::Component* c = component.get()) c->setEnabled(true);
        break;
    case 7: SwitchEnvironment(2); break;
    case 8:
        SwitchEnvironment(1);
        CameraToMarker(8);
        break;
    case 10: SwitchEnvironment(0); break;
    case 11:
        SwitchEnvironment(0);
        CameraToMarker(11);
        break;
    default: break;
    }
}

void Game_Controller::SetInitial() {
    const int index = _PlayerPrefs::GetCurrentLevelNumber() - 1;
    if (engine::Object* content = game::sceneElement(LPlay, index, kControllerOwner, "LPlay")) content->setActive(true);
    engine::Object* vehicle = player.get();
    if (engine::Object* marker = game::sceneElement(levelPositions, index, kControllerOwner, "levelPositions"); marker && vehicle)
        PositonPlayer(*vehicle, marker->transform().localPosition(), marker->transform().localEulerAngles());
    // Switched on last, so the vehicle already stands at its marker when it becomes active.
    // Without a marker it starts where the scene has it.
    if (vehicle) vehicle->setActive(true);
}

void Game_Controller::PositonPlayer(engine::Object& obj, const engine::Vec3& pos, const engine::Vec3& rot) {
    obj.transform().setLocalPosition(pos);
    obj.transform().setEulerAngles(rot);
}

void Game_Controller::TouchScreenControls() {
    ChooseScheme(kits::vehicles::MobileControlStyle::Buttons, &GamePlayScript::TouchScreen);
}

void Game_Controller::SteeringControls() {
    ChooseScheme(kits::vehicles::MobileControlStyle::SteeringWheel, &GamePlayScript::Steeing);
}

void Game_Controller::TiltControls() {
    ChooseScheme(kits::vehicles::MobileControlStyle::Tilt, &GamePlayScript::Tilt);
}

// The style is stored even when no gameplay screen is registered; only the highlight and the
// closing of the settings popup need one.
void Game_Controller::ChooseScheme(kits::vehicles::MobileControlStyle style, void (GamePlayScript::*highlight)()) {
    if (kits::vehicles::VehicleSettings* settings = vehicleSettings.get()) settings->setMobileControlStyle(style);
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (!screen) return;
    (screen->*highlight)();
    if (engine::Object* popup = game::sceneElement(screen->popups, 6, kControllerOwner, "popups")) popup->setActive(false);
}

void Game_Controller::fixedUpdate() {
    // The angle is computed from the running time, not added up per step, so rounding does not
    // build up: 30 seconds give 60.
    if (const engine::MaterialPtr& sky = host().service<engine::RenderSettings>().skybox())
        sky->setFloat("_Rotation", 2.0f * time().time());
}

void Game_Controller::SwitchEnvironment(int index) {
    if (engine::Object* environment = game::sceneElement(environments, index, kControllerOwner, "environments"))
        environment->setActive(true);
}

void Game_Controller::SetMainCamera(bool active) {
    if (engine::Object* camera = mainCamera.get()) camera->setActive(active);
}

void Game_Controller::CameraToMarker(int level) {
    engine::Object* camera = mainCamera.get();
    engine::Object* marker = game::sceneElement(cameraPositions, level - 1, kControllerOwner, "cameraPositions");
    if (camera && marker) PositonPlayer(*camera, marker->transform().localPosition(), marker->transform().localEulerAngles());
}
