// The helicopter scene driven headless through the host and its keyboard: each level starts one
// helicopter at its spawn point with the HUD and the radar on; turrets that shoot it down bring a
// new one 3 s later with full hit points; a flight from the level selection through the rings
// into the goal wins; touching the floor or a breaking block fails the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/SqlitePreferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "tests/support/UiInput.h"
#include "game/combat/FollowTargetCamera.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/RadarSystem.h"
#include "game/combat/UIGameController.h"
#include "game/gameplay/GamePlayScript.h"
#include "scenes/heli/HelicopterTemplate.h"
#include "tests/scenes/heli/HeliSceneKit.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using namespace scenetest;
using Heliwing::Controllers::HelicopterPlayerController;
using Heliwing::Controllers::UIGameController;
using Heliwing::Radar::RadarSystem;
using testsupport::GameTestHost;

namespace {

std::string textOf(Host& host, const std::string& name) {
    Object* o = named(host, name);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// The damage manager must sit on the helicopter's own object; there is no null check, so call this
// only with a live helicopter.
int hitPoints(HelicopterPlayerController& heli) {
    return heli.getComponent<Heliwing::Weapons::PlayerDamageManager>()->HP;
}

// Returns the texture pointer of the Cabin's shared material. Callers compare pointers, so "same
// paint" means the very same texture object, not equal pixels.
TexturePtr paintOf(HelicopterPlayerController& heli) {
    return heli.transform()
        .find("Cabin")
        ->object()
        .getComponent<MeshRenderer>()
        ->sharedMaterial()
        ->mainTexture();
}

// Events are matched by a parameter key, not by their name or by the parameter's value: an event
// that carries the key "LevelFailed" counts, whatever is stored under it.
int countReported(GameTestHost& host, const std::string& what) {
    int n = 0;
    for (const auto& e : host.reported())
        n += static_cast<int>(e.parameters.count(what));
    return n;
}

// The radar is expected to list turrets and breaking blocks, but not solid ones: two turrets and
// three blocks, one of them breaking, make 3.
std::size_t enemiesOnRadarFor(const scenes::levels::HeliLevel& level) {
    std::size_t n = level.turrets.size();
    for (const auto& b : level.blocks)
        n += b.breaks ? 1 : 0;
    return n;
}

TEST(HeliSceneTest, EachLevelStartsOneHelicopterAtItsSpawnWithTheHudAndTheRadarOn) {
    for (const scenes::levels::HeliLevel& level : scenes::levels::heliLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        GameTestHost host;
        openHeliLevel(host, level.level);
        for (int e = 0; e < scenes::levels::kHeliEnvironments; ++e)
            EXPECT_EQ(shown(host, "Environment" + std::to_string(e)), e == level.environment)
                << "environment " << e;
        for (const auto& other : scenes::levels::heliLevels())
            EXPECT_EQ(shown(host, "HeliLevel" + std::to_string(other.level)), other.level == level.level);
        EXPECT_TRUE(shown(host, "CheckPoints" + std::to_string(level.level)));

        // This has to be an ASSERT: helicopter() returns null when there is none, and the next
        // line dereferences it.
        ASSERT_EQ(helicopters(host).size(), 1u);
        HelicopterPlayerController& heli = *helicopter(host);
        const Vec3 at = heli.transform().position();
        EXPECT_NEAR(at.x, level.start.position.x, 0.05f);
        EXPECT_NEAR(at.z, level.start.position.z, 0.05f);
        // Three frames have already run since the load, with the helicopter held up by its lift,
        // so the height gets more slack than the horizontal position.
        EXPECT_NEAR(at.y, level.start.position.y, 0.3f);
        // Table yaws may be negative, while the angle read back is expected from 0 up to 360: a
        // yaw of -90 becomes 270, and 90 becomes 450 and then 90 again.
        EXPECT_NEAR(heli.transform().eulerAngles().y, std::fmod(level.start.yaw + 360.0f, 360.0f), 1.0f);
        EXPECT_TRUE(heli.object().compareTag("Player"));
        // The level's ceiling: lift starts at 23 in level 8, 13 elsewhere.
        EXPECT_FLOAT_EQ(flightOf(heli)->CurrentHeightForce(), level.level == 8 ? 23.0f : 13.0f);

        EXPECT_TRUE(shown(host, "PlayerUI"));
        EXPECT_EQ(textOf(host, "HpValue"), "100");
        EXPECT_FLOAT_EQ(named(host, "HpIcon")->getComponent<Image>()->fillAmount(), 1.0f);
        EXPECT_EQ(textOf(host, "BulletCount"), "10/10") << "the minigun is selected first";
        EXPECT_TRUE(named(host, "WeaponIcon")->getComponent<Image>()->sprite()) << "the minigun's icon shows";
        EXPECT_FALSE(shown(host, "RocketAlarm"));
        EXPECT_FALSE(shown(host, "TooLow")) << "a new helicopter is not too low";

        auto* follow = host.findObjectOfType<FollowTargetCamera>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->Target.get(), &heli.object()) << "the camera follows the new helicopter";

        RadarSystem* radar = RadarSystem::runtime.get();
        ASSERT_NE(radar, nullptr);
        EXPECT_TRUE(shown(host, "Radar"));
        EXPECT_EQ(radar->PlayerTarget.get(), &heli.object());
        EXPECT_EQ(radar->EnemyList.size(), enemiesOnRadarFor(level))
            << "this level's turrets and breaking blocks only";

        host.advanceSeconds(1);
        const Screen& screen = host.service<Screen>();
        // The camera's rect is in fractions of the screen, so it is multiplied by the screen size
        // to check for 200 pixels: on a screen 1000 wide the width would have to be 0.2.
        const Rect r = named(host, "RadarCamera")->getComponent<Camera>()->rect();
        EXPECT_FLOAT_EQ(r.width * static_cast<float>(screen.width()), 200.0f);
        EXPECT_FLOAT_EQ(r.height * static_cast<float>(screen.height()), 200.0f);
        EXPECT_FLOAT_EQ(r.x, 0.0f);
        EXPECT_FLOAT_EQ(r.y, 0.0f);
        EXPECT_EQ(textOf(host, "Engine"), "Engine [ 60 ] ");
        // rfind with position 0 matches only at the very start, so this is a "starts with" check.
        // The number after the prefix depends on the flight and is left open, but the prefix must
        // equal the HUD's text letter for letter.
        EXPECT_EQ(textOf(host, "Height").rfind("Heigth  [ ", 0), 0u) << textOf(host, "Height");
        EXPECT_EQ(textOf(host, "ToGround").rfind("To Ground [ ", 0), 0u);
        EXPECT_EQ(textOf(host, "UpForce"), level.level == 8 ? "Up Force [ 23 ] f" : "Up Force [ 13 ] f");
        EXPECT_FALSE(heliLevelEnded()) << "hovering at the spawn point is safe";
    }
}

TEST(HeliSceneTest, ShotDownByATurretANewHelicopterComesThreeSecondsLaterWithFullHitPoints) {
    GameTestHost host;
    openHeliLevel(host, 11);
    // A Ref turns false once its object is destroyed, which is how the flight below notices the
    // shooting down. A plain pointer would dangle there, and could not tell the first helicopter
    // from its successor.
    Ref<Object> first(helicopter(host)->object());
    // A new paint from the button, which the next helicopter keeps.
    const TexturePtr before = paintOf(*helicopter(host));
    ASSERT_TRUE(shown(host, "BtnTexture"));
    tap(host, "BtnTexture");
    const TexturePtr painted = paintOf(*helicopter(host));
    EXPECT_NE(painted, before);
    // Out of the turrets' reach at the spawn point; then over to the gun turret in the corner
    // and hovering beside it.
    host.advanceSeconds(2);
    EXPECT_FALSE(shown(host, "EnemyRadarAlarm"));
    const Vec3 start = scenes::levels::heliLevel(11)->start.position;
    // The pilot starts out for the second point, since the first is where it already is, and it
    // holds the last point once there. At full engine a height of 3.5 needs a lift of 3.5 + 9.8 =
    // 13.3.
    HeliPilot pilot(host, {start, Vec3{-30, 3.5f, -31}, Vec3{-27, 3.5f, -31}});
    bool alarmSeen = false;
    ASSERT_TRUE(pilot.flyUntil(
        [&] {
            // The alarm is latched because it is off again by the time the helicopter is gone, as
            // the checks after the flight demand. Looking only at the end would miss it.
            alarmSeen = alarmSeen || shown(host, "EnemyRadarAlarm");
            return !first;
        },
        120))
        << "still flying with " << hitPoints(*helicopter(host)) << " hit points";
    EXPECT_TRUE(alarmSeen) << "the turret's radar lock showed";
    EXPECT_TRUE(helicopters(host).empty());
    EXPECT_FALSE(shown(host, "PlayerUI"));
    EXPECT_FALSE(shown(host, "EnemyRadarAlarm"));
    EXPECT_FALSE(shown(host, "RocketAlarm"));
    EXPECT_FALSE(shown(host, "Radar")) << "the radar goes off with the helicopter";
    EXPECT_FALSE(heliLevelEnded()) << "being shot down does not end the level";

    // The two waits bracket the 3 s delay: after 2.9 s there must still be no helicopter, and
    // after 3.1 s exactly one. Longer frames or a changed delay would need both numbers adjusted
    // together.
    host.advanceSeconds(2.9);
    EXPECT_TRUE(helicopters(host).empty());
    host.advanceSeconds(0.2);
    ASSERT_EQ(helicopters(host).size(), 1u);
    HelicopterPlayerController& second = *helicopter(host);
    EXPECT_NEAR(glm::distance(second.transform().position(), start), 0.0f, 0.3f);
    EXPECT_EQ(hitPoints(second), 100);
    EXPECT_TRUE(shown(host, "PlayerUI"));
    EXPECT_EQ(textOf(host, "HpValue"), "100");
    EXPECT_FLOAT_EQ(named(host, "HpIcon")->getComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(shown(host, "Radar"));
    EXPECT_EQ(RadarSystem::runtime->PlayerTarget.get(), &second.object());
    EXPECT_EQ(host.findObjectOfType<FollowTargetCamera>()->Target.get(), &second.object());
    // The first pilot moved the lift with Space and C, and none of that may carry over: the new
    // helicopter starts with the template's engine and lift. Only the chosen paint survives.
    EXPECT_FLOAT_EQ(flightOf(second)->EngineForce(), 60.0f);
    EXPECT_FLOAT_EQ(flightOf(second)->CurrentHeightForce(), 13.0f);
    EXPECT_EQ(paintOf(second), painted);
}

TEST(HeliSceneTest, LevelTwoFromTheLevelSelectionFlownThroughTheRingsIntoTheGoalIsWonAndSaved) {
    platformtest::TempDirectory dir;
    const auto file = dir / "preferences.db";
    {
        // The inner block ends the host's life, and with it the preferences it owns, before the
        // file is opened again below. The last checks therefore read what reached the disk, not
        // values still held in memory.
        GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork,
                          std::make_unique<SqlitePreferences>(file));
        // The saved level starts at 2, so the 3 found in the file at the end can only come from
        // winning this one.
        _PlayerPrefs::SetLevelNumber(2);
        _PlayerPrefs::SetLevelStars(1, 3);
        open(host, "1_LevelSelection");
        tap(host, "Level2");
        tap(host, "BtnStart");
        ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "RC Heli OI"; }, 6));
        host.advanceFrames(2);
        ASSERT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), 2);
        const auto& level = *scenes::levels::heliLevel(2);
        // With no style given, the pilot keeps to full forward speed, which the three stars
        // expected below depend on.
        HeliPilot pilot(host, level.route);
        ASSERT_TRUE(pilot.flyUntil(heliLevelEnded, 90)) << "stuck before waypoint " << pilot.waypoint();
        EXPECT_TRUE(GameManager::Instance().win);
        EXPECT_FALSE(GameManager::Instance().gameover);
        EXPECT_EQ(GameManager::Instance().ringsCollected, static_cast<int>(level.rings.size()) - 1)
            << "every ring but the final one counts";
        host.advanceSeconds(2);
        EXPECT_EQ(countReported(host, "LevelCompleted"), 1);
        EXPECT_TRUE(shown(host, "CompletePopup"));
        EXPECT_EQ(GamePlayScript::Static->tempStar, 3);
    }
    SqlitePreferences reopened(file);
    // The raw keys are read here instead of going through _PlayerPrefs, so the test also pins the
    // names the progress is stored under. Renaming a key would leave existing saves unread.
    EXPECT_EQ(reopened.getInt("l2Star"), 3);
    EXPECT_EQ(reopened.getInt("Level"), 3);
}

TEST(HeliSceneTest, TouchingTheFloorFailsTheLevelOnceAndTheHelicopterStays) {
    GameTestHost host;
    openHeliLevel(host, 2);
    Input& input = host.service<Input>();
    // Off the landing pad first, then down.
    input.setKey(Key::W, true);
    host.advanceSeconds(1.5);
    input.setKey(Key::W, false);
    input.setKey(Key::C, true);
    // C lowers the lift for as long as it is held, so the helicopter sinks until the touch ends
    // the level. The 20 s are only an upper limit; the wait ends on the frame gameover is set.
    ASSERT_TRUE(host.advanceUntil([] { return GameManager::Instance().gameover; }, 20));
    input.setKey(Key::C, false);
    EXPECT_FALSE(GameManager::Instance().win);
    EXPECT_TRUE(shown(host, "FailPopup"));
    EXPECT_EQ(named(host, "FailReason")->getComponent<Text>()->text(), "You touched the ground!");
    ASSERT_EQ(helicopters(host).size(), 1u) << "the ground takes 50 hit points, not the helicopter";
    EXPECT_EQ(hitPoints(*helicopter(host)), 50);
    // The helicopter is left lying on the floor for three more seconds, since a contact that goes
    // on could report the failure again on later frames.
    host.advanceSeconds(3);
    EXPECT_EQ(countReported(host, "LevelFailed"), 1) << "sitting on the floor fails the level once";
}

// Going down too far, the hint says how to climb out before the keys stop steering; a short
// press of Space brings the helicopter back up and the hint goes. On the on-screen controls it
// names the lift slider, also while the helicopter sits in the last metre and cannot steer.
TEST(HeliSceneTest, FlyingTooLowTheHintSaysHowToClimbOutInTheWordsOfTheControlsInUse) {
    GameTestHost host;
    openHeliLevel(host, 2);
    Input& input = host.service<Input>();
    // Off the landing pad first, then down.
    input.setKey(Key::W, true);
    host.advanceSeconds(1.5);
    input.setKey(Key::W, false);
    EXPECT_FALSE(shown(host, "TooLow"));
    input.setKey(Key::C, true);
    ASSERT_TRUE(host.advanceUntil([&] { return shown(host, "TooLow"); }, 10)) << "no hint on the way down";
    input.setKey(Key::C, false);
    auto words = [&] {
        Transform* caption = named(host, "TooLow")->transform().find("Banner/Caption");
        return caption ? caption->object().getComponent<Text>()->text() : "<none>";
    };
    EXPECT_EQ(words(), "Too low! Press Space to climb");
    // isOnGround does not mean touching: it is already set while hovering in the last metre, where
    // steering stops. The hint has to show before that.
    EXPECT_FALSE(flightOf(*helicopter(host))->isOnGround) << "the warning comes while it still steers";

    input.setKey(Key::Space, true);
    // The press is kept short on purpose: 0.2 s of Space must raise the lift enough to climb out,
    // and the climb itself then gets up to 3 s with no key held.
    host.advanceSeconds(0.2);
    input.setKey(Key::Space, false);
    ASSERT_TRUE(host.advanceUntil([&] { return !shown(host, "TooLow"); }, 3)) << "the hint stayed";
    host.advanceSeconds(2);
    EXPECT_FALSE(shown(host, "TooLow")) << "up again, and it stays away";
    EXPECT_FALSE(heliLevelEnded()) << "the press came in time";

    tap(host, "BtnInput");
    ASSERT_TRUE(shown(host, "HelicopterControls"));
    // Hovering in the last metre above the sand, where it cannot steer.
    flightOf(*helicopter(host))->currentHeightForce = 9.8f + 0.95f;
    // The lift was set to 10.75 directly, which at full engine hovers at 0.95: low enough for
    // isOnGround, yet above the floor, so the level must not fail.
    ASSERT_TRUE(host.advanceUntil([&] { return flightOf(*helicopter(host))->isOnGround; }, 10));
    EXPECT_TRUE(shown(host, "TooLow"));
    EXPECT_EQ(words(), "Too low! Slide Up to climb");
    EXPECT_FALSE(heliLevelEnded());
}

TEST(HeliSceneTest, FlyingIntoABreakingBlockBreaksItFailsTheLevelAndTakesItOffTheRadar) {
    GameTestHost host;
    openHeliLevel(host, 2);
    const auto& level = *scenes::levels::heliLevel(2);
    const auto block =
        std::find_if(level.blocks.begin(), level.blocks.end(), [](const auto& b) { return b.breaks; });
    ASSERT_NE(block, level.blocks.end());
    // Block names count from 1 while the table counts from 0, so the block at index 0 is "Block1".
    const std::string name = "Block" + std::to_string(block - level.blocks.begin() + 1);
    // The Ref becomes false when the block is destroyed, which ends the flight below.
    Ref<Object> target(*named(host, name));
    ASSERT_TRUE(target->compareTag("Ground"));
    // The count is taken before the flight, so the later check asks for exactly one entry less,
    // whatever the level's table holds.
    const std::size_t onRadar = RadarSystem::runtime->EnemyList.size();
    // Straight at the block's side, a little below its top.
    const Vec3 aim{block->centre.x, block->centre.y + block->size.y / 2 - 0.6f, block->centre.z};
    // The middle point lies 8 in front of the block on the z axis, so the last leg runs straight
    // along z into its side. For a block centred at height 2 and 4 high, the aim is 2 + 2 - 0.6 =
    // 3.4.
    HeliPilot pilot(host, {level.start.position, aim + Vec3{0, 0, -8}, aim}, {.cruise = 0.5f});
    ASSERT_TRUE(pilot.flyUntil([&] { return !target; }, 40)) << "never reached the block";
    // No frame runs between the block's end and these two checks, so the radar entry and the
    // canvas must already be gone at that moment. The failure itself is only expected after the
    // wait that follows.
    EXPECT_EQ(RadarSystem::runtime->EnemyList.size(), onRadar - 1);
    EXPECT_FALSE(named(host, "GameplayCanvas")->getComponent<Canvas>()->enabled())
        << "the screen goes dark at once";
    host.advanceSeconds(2.1);
    EXPECT_TRUE(GameManager::Instance().gameover);
    EXPECT_FALSE(GameManager::Instance().win);
    EXPECT_TRUE(shown(host, "FailPopup"));
}

TEST(HeliSceneTest, TheInputButtonSwitchesToTheOnScreenControlsWhichFlyAndTheHelpShowsTheirPanel) {
    GameTestHost host;
    openHeliLevel(host, 5);
    EXPECT_FALSE(shown(host, "HelicopterControls"))
        << "on the keys the on-screen controls are out of the way";
    tap(host, "BtnHelp");
    EXPECT_TRUE(shown(host, "HelpKeyboard"));
    EXPECT_FALSE(shown(host, "HelpTouch"));
    // The caption is searched for under its own button, because other objects, such as the TooLow
    // banner, have a child of that name as well.
    EXPECT_EQ(named(host, "BtnHelp")->transform().find("Caption")->object().getComponent<Text>()->text(),
              "CLOSE");
    tap(host, "BtnHelp");
    EXPECT_FALSE(shown(host, "HelpKeyboard"));
    EXPECT_EQ(named(host, "BtnHelp")->transform().find("Caption")->object().getComponent<Text>()->text(),
              "SHOW");

    tap(host, "BtnInput");
    ASSERT_TRUE(shown(host, "HelicopterControls"));
    tap(host, "BtnHelp");
    EXPECT_TRUE(shown(host, "HelpTouch"));
    EXPECT_FALSE(shown(host, "HelpKeyboard"));
    tap(host, "BtnHelp");

    // A finger on the stick pushed up flies the helicopter forward; one on the fire button fires.
    HelicopterPlayerController& heli = *helicopter(host);
    const Vec3 from = heli.transform().position();
    Input& input = host.service<Input>();
    const Vec2 stick = testsupport::screenCentre(host, *named(host, "MoveStick"));
    // The finger goes down on the stick's centre and gets a frame there before it moves, so the
    // stick sees a press followed by a drag. Touch 1 is a second finger, held at the same time.
    input.pressTouch(0, stick);
    host.advanceFrames(1);
    input.moveTouch(0, stick + Vec2{0, 100});
    const Vec2 fire = testsupport::screenCentre(host, *named(host, "Fire"));
    input.pressTouch(1, fire);
    host.advanceSeconds(1);
    // Projectiles are looked for while the finger is still on the button, so that shots just fired
    // are still in the scene.
    EXPECT_FALSE(host.findObjectsWithTag("Projectile").empty()) << "the minigun fires";
    input.releaseTouch(1, fire);
    input.releaseTouch(0, stick + Vec2{0, 100});
    // Height is dropped and the rest projected on the nose direction, so climbing or sliding
    // sideways does not count as flying forward.
    const Vec3 d = heli.transform().position() - from;
    EXPECT_GT(glm::dot(Vec3{d.x, 0, d.z}, heli.transform().forward()), 1.0f) << "flew forward";
}

// A child's thumb on a control must not land on a read-out drawn over it (a graphic on top takes
// the touch), nor should a read-out hide half a button. Every shown graphic outside the controls is
// checked against every control, on each level's screen.
TEST(HeliSceneTest, TheOnScreenControlsLieClearOfEveryOtherGraphicOnTheScreen) {
    for (int level : {2, 11}) {
        GameTestHost host;
        openHeliLevel(host, level);
        tap(host, "BtnInput");
        Object* controls = named(host, "HelicopterControls");
        ASSERT_TRUE(controls && controls->activeInHierarchy());
        const Screen& size = host.service<Screen>();
        const Vec2 screen{static_cast<float>(size.width()), static_cast<float>(size.height())};
        // The walk starts at the object itself, so an object counts as within itself. The filter
        // below asks both ways round, which leaves out the controls' own graphics and also any
        // panel that contains the controls.
        auto within = [](const Object& o, const Object& root) {
            for (const Transform* t = &o.transform(); t; t = t->parent())
                if (&t->object() == &root) return true;
            return false;
        };
        // Both sides must be positive before multiplying, since two rectangles apart in both
        // directions would otherwise give a positive product. Spans 0 to 10 and 8 to 20 share a
        // width of 2; edges that merely touch give 0.
        auto overlapArea = [](const UiRect& a, const UiRect& b) {
            const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
            return w > 0 && h > 0 ? w * h : 0.0f;
        };
        std::vector<const Graphic*> others;
        for (Object* root : host.rootObjects())
            for (Graphic* g : root->getComponentsInChildren<Graphic>()) {
                const Object& o = g->object();
                const UiRect r = g->screenRect();
                // Full-screen layers (dims, flashes) and clear graphics are not read-outs.
                if (g->color().a < 0.05f || r.width() >= screen.x * 0.9f || within(*controls, o) || within(o, *controls))
                    continue;
                others.push_back(g);
            }
        // Only direct children are taken as controls, and each one shown must carry a Graphic of
        // its own; a control whose picture sits on a child object would stop the test at the
        // ASSERT.
        for (Transform* control : controls->transform().children()) {
            if (!control->object().activeInHierarchy()) continue;
            const Graphic* face = control->object().getComponent<Graphic>();
            ASSERT_NE(face, nullptr) << control->object().name();
            for (const Graphic* other : others)
                EXPECT_EQ(overlapArea(face->screenRect(), other->screenRect()), 0.0f)
                    << "level " << level << ": " << other->object().name() << " lies over the control "
                    << control->object().name();
        }
    }
}

TEST(HeliSceneTest, TheWeaponButtonCyclesMinigunMiniRocketsAndHomingMissilesOnTheHud) {
    GameTestHost host;
    openHeliLevel(host, 2);
    const auto& icons = scenes::weaponIcons();
    auto icon = [&] { return named(host, "WeaponIcon")->getComponent<Image>()->sprite(); };
    struct Shown {
        const char* ammo;
        std::size_t icon;
    };
    EXPECT_EQ(textOf(host, "BulletCount"), "10/10");
    EXPECT_EQ(icon(), icons[0]);
    // A click on the button is the button's, though the left mouse button fires too: nothing is
    // fired along the way, so every launcher is still full when it comes round.
    for (const Shown s : {Shown{"8/8", 1}, Shown{"2/2", 3}, Shown{"10/10", 0}}) {
        tap(host, "BtnWeapon");
        // The icon numbers run 1, 3, 0, so the order of the weapons is not the order of the icon
        // table. The third tap closes the circle at the minigun.
        EXPECT_EQ(textOf(host, "BulletCount"), s.ammo);
        EXPECT_EQ(icon(), icons[s.icon]) << s.ammo;
    }
    auto* weapons = helicopter(host)->getComponentInChildren<Heliwing::Weapons::WeaponController>();
    ASSERT_NE(weapons, nullptr);
    // The magazine must be full here, or a count below 10 after the click would prove nothing.
    ASSERT_EQ(weapons->GetCurrentWeapon()->Ammo, 10);
    // A click on the open view beside the HUD is a shot.
    testsupport::tapScreen(host, {640, 420});
    host.advanceSeconds(0.2);
    EXPECT_LT(weapons->GetCurrentWeapon()->Ammo, 10);
}

TEST(HeliSceneTest, ARocketTurretsHomingMissileRaisesTheRocketAlarmUntilItIsGone) {
    GameTestHost host;
    openHeliLevel(host, 5);
    const auto& level = *scenes::levels::heliLevel(5);
    const auto rockets = std::find_if(level.turrets.begin(), level.turrets.end(), [](const auto& t) {
        return t.kind == scenes::levels::TurretKind::Rockets;
    });
    ASSERT_NE(rockets, level.turrets.end());
    // Over to the rocket turret, then hovering in its reach.
    const Vec3 near = rockets->position + Vec3{-8, 4, 0};
    // The first leg runs along x at the start's own z, and the second along z to a point 8 beside
    // the turret and 4 above it. A turret at (20, 0, 10) gives (12, 4, 10).
    HeliPilot pilot(host, {level.start.position, Vec3{near.x, 4, level.start.position.z}, near});
    ASSERT_TRUE(pilot.flyUntil([&] { return shown(host, "RocketAlarm"); }, 60)) << "no missile came";
    EXPECT_TRUE(shown(host, "EnemyRadarAlarm")) << "its turret has the helicopter as target";
    // The same pilot goes on, because it remembers its waypoint between calls and keeps hovering
    // at the last point. Should the helicopter be destroyed meanwhile, it lets go of the keys and
    // keeps running frames, so the wait still ends.
    ASSERT_TRUE(pilot.flyUntil([&] { return !shown(host, "RocketAlarm"); }, 20)) << "the alarm stayed on";
}

} // namespace
