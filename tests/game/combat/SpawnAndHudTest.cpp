// The helicopter scene's spawn hub, the player helicopter's controller and the HUD, in a small
// scene with an input controller, a follow camera and a HUD canvas.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/combat/FollowTargetCamera.h"
#include "game/combat/GameController.h"
#include "game/combat/HelicopterPlayerController.h"
#include "game/combat/UIGameController.h"
#include "game/combat/WeaponLauncher.h"
#include "scenes/common/SceneUi.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using namespace Heliwing::Controllers;

// Builds a small scene in one pass, then runs a single step, so a test starts with the helicopter
// already spawned and bound to the HUD and the camera. The hub makes the helicopter from its
// template at the spawn object's pose. Tests act on it through player() or the input, and read the
// outcome from the HUD fields.
struct HeliScene {
    explicit HeliScene(const scenes::HelicopterBodyDesc& body = {}) {
        w.ground();
        w.inputController(false);
        // The step comes only after endBuild, so the HUD's fields and the hub's template and spawn
        // point are all set by the time the first frame needs them.
        w.host.beginBuild();
        engine::Object& canvas = scenes::ui::canvas(w.host, "HUD");
        hud = &canvas.addComponent<UIGameController>();
        hud->PlayerUI = &scenes::ui::element(canvas, "PlayerUI", engine::RectTransformDesc::stretched());
        engine::Object& group = *hud->PlayerUI;
        auto text = [&](const char* name) { return &scenes::ui::label(group, name, scenes::ui::centred({200, 30}), "", 20); };
        auto image = [&](const char* name) {
            return scenes::ui::panel(group, name, scenes::ui::centred({50, 50}), engine::Color::white()).getComponent<Image>();
        };
        hud->HeigthUpView = text("HeigthUpView");
        hud->EngineForceView = text("EngineForceView");
        hud->UpDragView = text("UpDragView");
        hud->HeigthView = text("HeigthView");
        hud->BulletCount = text("BulletCount");
        hud->HpValueText = text("HpValueText");
        hud->WeaponIcon = image("WeaponIcon");
        hud->ReloadProcess = image("ReloadProcess");
        hud->HpIcon = image("HpIcon");
        hud->EnemyRadarAlarm = &scenes::ui::element(group, "EnemyRadarAlarm", scenes::ui::centred({10, 10}));
        hud->RocketAlarm = &scenes::ui::element(group, "RocketAlarm", scenes::ui::centred({10, 10}));
        // The sprites hold no picture. They are six distinct objects, so comparing pointers is
        // enough to tell which entry the HUD chose.
        for (int i = 0; i < 6; ++i) hud->WeaponIcons.push_back(std::make_shared<engine::Sprite>());

        engine::Object& cam = w.host.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        camera = &cam.addComponent<FollowTargetCamera>();

        engine::Object& spawn = w.host.createObject("Spawn");
        // Later checks depend on this pose: the height 3.2 shows as 3 in the readouts and is where
        // a replacement must appear, and the yaw of 90 is the heading a new helicopter must have.
        spawn.transform().setPosition({0, 3.2f, 0});
        spawn.transform().setEulerAngles({0, 90, 0});
        engine::Object& hubObject = w.host.createObject("Hub");
        hub = &hubObject.addComponent<GameController>();
        hub->PlayerTemplate = scenes::PlayerHelicopterTemplate(body);
        hub->PlayerInstancePosition = &spawn;
        w.host.endBuild();
        w.steps(1);
    }
    // Reads the hub's reference anew on each call, so after a respawn it gives the new helicopter.
    // A pointer kept from before the old one was destroyed must not be used.
    PlayerController* player() const { return hub->playerController.get(); }
    std::string textOf(const engine::Ref<Text>& t) const { return t->text(); }

    // Owns the host in which the components below live. The raw pointers do not keep those
    // components alive.
    CombatWorld w;
    UIGameController* hud = nullptr;
    FollowTargetCamera* camera = nullptr;
    GameController* hub = nullptr;
};

TEST(SpawnTest, SceneStartCreatesOneHelicopterAtTheSpawnPointForTheHudAndCamera) {
    HeliScene s;
    ASSERT_NE(s.player(), nullptr);
    EXPECT_EQ(s.w.host.findObjectsWithTag("Player").size(), 1u);
    EXPECT_NEAR(s.player()->transform().eulerAngles().y, 90, 0.5f) << "with the spawn point's heading";
    EXPECT_TRUE(s.hud->PlayerUI->activeSelf());
    EXPECT_EQ(s.textOf(s.hud->HpValueText), "100");
    // The gauge is a fraction of the full hit points, so 100 of 100 fills it to 1.
    EXPECT_FLOAT_EQ(s.hud->HpIcon->fillAmount(), 1);
    EXPECT_EQ(s.camera->Target.get(), &s.player()->object());
    EXPECT_EQ(s.player()->InputController.get(), s.hub->InputController.get());
    EXPECT_EQ(s.textOf(s.hud->BulletCount), "10/10") << "weapon 0 selected before the first frame: the minigun";
    EXPECT_EQ(s.hud->WeaponIcon->sprite(), s.hud->WeaponIcons[0]);
}

// Full damage removes the helicopter within one step, and the checks at 2.9 s and 3.1 s then
// bracket the three-second delay from both sides.
TEST(SpawnTest, ADestroyedHelicopterIsLetGoAtOnceAndReplacedThreeSecondsLater) {
    HeliScene s;
    // A Ref turns false once its object is destroyed, which lets the test ask about the old
    // helicopter after it has gone. A plain pointer would dangle.
    Ref<Object> first(s.player()->object());
    // Switched on by hand first, so that finding it off later proves the HUD cleared it when the
    // player was lost.
    s.hud->EnemyRadarAlarm->setActive(true);
    int added = 0, destroyed = 0;
    // Subscribed after the fixture's own spawn, so the counter sees only the replacement.
    s.hub->OnAddPlayer.subscribe([&](PlayerController&) { ++added; });
    s.hub->OnDestroyPlayer.subscribe([&](PlayerController&) { ++destroyed; });
    first->sendMessage("ApplyDamage", 100);
    s.w.steps(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(s.hud->PlayerUI->activeSelf());
    EXPECT_FALSE(s.hud->EnemyRadarAlarm->activeSelf());
    EXPECT_FALSE(s.hud->RocketAlarm->activeSelf());
    EXPECT_EQ(s.camera->Target.get(), nullptr);
    s.w.seconds(2.9);
    EXPECT_EQ(added, 0);
    s.w.seconds(0.2);
    ASSERT_EQ(added, 1);
    ASSERT_NE(s.player(), nullptr);
    EXPECT_NEAR(glm::distance(s.player()->transform().position(), Vec3{0, 3.2f, 0}), 0, 0.05f);
    EXPECT_TRUE(s.hud->PlayerUI->activeSelf());
    EXPECT_EQ(s.textOf(s.hud->HpValueText), "100") << "fresh hit points";
}

TEST(SpawnTest, TheFeedDrivesRotorsAndReadoutsFromTheFlightModel) {
    HeliScene s;
    s.w.steps(1);
    // The hub holds the helicopter as a PlayerController, and the rotor, sound and weapon parts
    // are reached through the derived type.
    auto* heli = dynamic_cast<HelicopterPlayerController*>(s.player());
    ASSERT_NE(heli, nullptr);
    EXPECT_FLOAT_EQ(heli->MainRotorController->RotarSpeed(), 2400);
    EXPECT_FLOAT_EQ(heli->SubRotorController->RotarSpeed(), 1200);
    EXPECT_EQ(s.textOf(s.hud->EngineForceView), "Engine [ 60 ] ");
    EXPECT_EQ(s.textOf(s.hud->UpDragView), "Up Force [ 13 ] f");
    EXPECT_EQ(s.textOf(s.hud->HeigthView), "Heigth  [ 3 ] m");
    auto* model = dynamic_cast<Heliwing::PhysicsModel::HelicopterPhysicsModel*>(heli->PhysicsModel.get());
    // Compares the text with the model's own value, cut to an integer the same way. The next check
    // pins the actual number, so a wrong distance in the model cannot pass unnoticed.
    EXPECT_EQ(s.textOf(s.hud->HeigthUpView), "To Ground [ " + std::to_string(static_cast<int>(model->distanceToGround)) + " ] m");
    EXPECT_EQ(s.textOf(s.hud->HeigthUpView), "To Ground [ 3 ] m") << "3.2 truncated";
    EXPECT_FLOAT_EQ(heli->HelicopterSound->HelicopterSound->pitch(), 1);
}

TEST(SpawnTest, FireAndTheWheelReachTheWeaponsAfterTheFlightModel) {
    HeliScene s;
    auto* heli = dynamic_cast<HelicopterPlayerController*>(s.player());
    s.w.input.addScroll({0, 1});
    s.w.steps(2);
    EXPECT_EQ(heli->WeaponController->CurrentWeapon, 1) << "the wheel selected the rockets";
    EXPECT_EQ(s.textOf(s.hud->BulletCount), "4/4");
    // The icon's index is not the weapon's index: weapon 0 shows entry 0, but weapon 1 shows entry
    // 3.
    EXPECT_EQ(s.hud->WeaponIcon->sprite(), s.hud->WeaponIcons[3]);
    // Going up from weapon 1 lands on 0, so this helicopter carries two weapons.
    s.hud->SwitchUpWeapon();
    EXPECT_EQ(heli->WeaponController->CurrentWeapon, 0) << "the HUD button wraps to the first";
}

TEST(SpawnTest, TheCameraFollowsTheHeadingButNotThePitch) {
    HeliScene s;
    // Three seconds of held forward input pitch the helicopter nose down, which a camera copying
    // the full rotation would show as a tilted view.
    s.w.holdAxis("Vertical", 1);
    s.w.seconds(3);
    const Vec3 camForward = s.camera->transform().forward();
    EXPECT_NEAR(camForward.y, 0, 0.01f) << "the nose-down pitch does not tilt the camera";
    // The heading starts at 90, far from where angles jump between 360 and 0, so a plain
    // difference in degrees is enough here.
    EXPECT_NEAR(engine::math::eulerAngles(s.camera->transform().rotation()).y, s.player()->transform().eulerAngles().y, 2)
        << "the camera's heading is the helicopter's";
}

TEST(HudTest, HitsShowInTheTextAndGaugeAndAlarmsFollowTheRelay) {
    HeliScene s;
    // No step follows the message, so the HUD has to update within the call itself: 100 - 20
    // leaves 80, and the gauge drops to 80 / 100 = 0.8.
    s.player()->object().sendMessage("ApplyDamage", 20);
    EXPECT_EQ(s.textOf(s.hud->HpValueText), "80");
    EXPECT_FLOAT_EQ(s.hud->HpIcon->fillAmount(), 0.8f);
    auto* relay = s.player()->object().getComponent<Heliwing::Weapons::Alarm::WeaponAlarm>();
    engine::Object& turret = s.w.host.createObject("Turret");
    relay->StartFollowPlayer(turret);
    EXPECT_TRUE(s.hud->EnemyRadarAlarm->activeSelf());
    relay->StartRocketFollowPlayer(turret);
    EXPECT_TRUE(s.hud->RocketAlarm->activeSelf());
    // The same turret raised both alarms, so this shows that they are kept apart: ending the
    // follow clears the radar alarm and leaves the rocket alarm on.
    relay->CancelFollowPlayer(turret);
    EXPECT_FALSE(s.hud->EnemyRadarAlarm->activeSelf());
    EXPECT_TRUE(s.hud->RocketAlarm->activeSelf());
}

TEST(HudTest, AHelicopterWithoutItsPartsIsReportedAndLeavesTheAlarmsAlone) {
    // Builds its own world because the fixture's helicopter comes with the very parts that must be
    // absent here.
    CombatWorld w;
    w.host.beginBuild();
    engine::Object& canvas = scenes::ui::canvas(w.host, "HUD");
    auto& hud = canvas.addComponent<UIGameController>();
    hud.RocketAlarm = &scenes::ui::element(canvas, "RocketAlarm", scenes::ui::centred({10, 10}));
    engine::Object& bare = w.host.createObject("Bare");
    auto& controller = bare.addComponent<PlayerController>();
    w.host.endBuild();
    // Emptied just before the call, so the warnings found below can only come from SetPlayer.
    Log::clear();
    // Apart from RocketAlarm the test gives the HUD no elements, so SetPlayer also has to get
    // through with its other references left unset.
    hud.SetPlayer(&controller);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "UIGameController:  WeaponController not found"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "UIGameController:  PlayerDamageManager not found"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "UIGameController: WeaponAlarm not found"));
    EXPECT_TRUE(hud.RocketAlarm->activeSelf()) << "keeps whatever visibility it had";
}

} // namespace
} // namespace combattest
