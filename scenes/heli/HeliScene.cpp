#include "scenes/heli/HeliScene.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/SceneNames.h"
#include "game/combat/FollowTargetCamera.h"
#include "game/combat/GameController.h"
#include "game/combat/HelicopterAxes.h"
#include "game/combat/HelicopterInputModel.h"
#include "game/combat/InputController.h"
#include "game/combat/RadarSystem.h"
#include "game/combat/UIGameController.h"
#include "game/effects/ChangeTexture.h"
#include "game/gameplay/Game_Controller.h"
#include "scenes/heli/CombatHud.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/GameplayScreen.h"
#include "scenes/heli/HelicopterTemplate.h"
#include "scenes/heli/LowFlightHintView.h"
#include "scenes/heli/RadarDisplay.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/HudUnderPopups.h"
#include "engine/render/Camera.h"
#include "scenes/heli/HeliEnvironments.h"
#include "scenes/heli/HeliLevelBuilder.h"
#include "scenes/heli/HeliLevels.h"

namespace scenes {

namespace {

// The view sits behind and above the rig, looking a little down past the helicopter.
const engine::Vec3 kViewOffset{0, 3.0f, -9.0f};
constexpr float kViewPitch = 12;

} // namespace

void buildHeliScene(engine::Host& host) {
    GameplayScreen screen = buildGameplayScreen(
        host, GameplayScreenParams{.skyTint = {0.52f, 0.78f, 0.98f, 1}, .drivingControls = false});
    Game_Controller& setUp = *screen.setUp;

    for (engine::Object* environment : levels::buildHeliEnvironments(host))
        setUp.environments.emplace_back(environment);

    setUp.LPlay.resize(game::kLevelCount);
    setUp.levelPositions.resize(game::kLevelCount);
    setUp.cameraPositions.resize(game::kLevelCount);
    engine::Object& markers = host.createObject("LevelPositions");
    engine::Object& cameraMarkers = host.createObject("CameraPositions");
    for (const levels::HeliLevel& level : levels::heliLevels()) {
        const auto index = static_cast<std::size_t>(level.level - 1);
        const std::string n = std::to_string(level.level);
        setUp.LPlay[index] = levels::buildHeliLevel(host, level);
        setUp.levelPositions[index] =
            levels::buildHeliMarker(host, markers.transform(), "HeliStart" + n, level.start);
        setUp.cameraPositions[index] =
            levels::buildHeliMarker(host, cameraMarkers.transform(), "HeliCamera" + n, level.camera);
    }

    // The follow camera: the set-up puts the rig at the level's camera marker, the rig then
    // follows the helicopter and the main camera rides on it.
    engine::Object& rig = host.createObject("CameraRig");
    rig.addComponent<FollowTargetCamera>();
    screen.camera->transform().setParent(&rig.transform(), false);
    screen.camera->transform().setLocalPosition(kViewOffset);
    screen.camera->transform().setLocalEulerAngles({kViewPitch, 0, 0});
    if (auto* view = screen.camera->getComponent<engine::Camera>()) view->setFarClipPlane(400);
    setUp.mainCamera = rig;

    Heliwing::InputModel::HelicopterAxes::Configure(host.service<engine::Input>().axes());
    engine::Object& input = host.createObject("HeliInput");
    auto& model = input.addComponent<Heliwing::InputModel::HelicopterInputModel>();
    auto& controller = input.addComponent<Heliwing::InputModel::InputController>();
    controller.InputModel = &model;

    Heliwing::Controllers::UIGameController& hud = buildCombatHud(host, screen, controller);
    if (engine::Object* playerUi = hud.PlayerUI.get()) buildLowFlightHint(*playerUi);
    Heliwing::Radar::RadarSystem& radar = buildRadar(host, levels::kRadarDistance);
    // The radar has a canvas and a camera of its own: both go under the popups with the HUD.
    if (auto* view = radar.object().getComponent<engine::Camera>()) screen.hudUnderPopups->views.emplace_back(*view);
    if (engine::Object* radarCanvas = host.find("RadarCanvas"))
        if (auto* group = radarCanvas->getComponent<engine::CanvasGroup>()) screen.hudUnderPopups->hud.emplace_back(*group);

    // The spawn hub is the level's "player": the set-up places it at the spawn marker and
    // switches it on, and it then creates the helicopter there.
    engine::Object& spawn = host.createObject("PlayerSpawn");
    // The paint lives on the hub, which outlasts every helicopter: a new one keeps the paint.
    auto& paint = spawn.addComponent<ChangeTexture>();
    paint.textures = helicopterSkins();
    paint.mat = helicopterSkinMaterial();
    paint.seed = 0x4e11c0u;
    screen.paintButton->onClick().subscribe(paint, [&paint] { paint.ChangeVahicleTexture(); });
    auto& hub = spawn.addComponent<Heliwing::Controllers::GameController>();
    hub.PlayerTemplate = HeliScenePlayerTemplate(paint.mat);
    hub.UiGameController = hud;
    hub.InputController = controller;
    hub.FollowTargetCamera = *rig.getComponent<FollowTargetCamera>();
    hub.RadarSystem = radar;
    spawn.setActive(false);
    setUp.player = spawn;
    decorateHeliScene(host, setUp.LPlay, setUp.levelPositions, *screen.hud);
}

} // namespace scenes
