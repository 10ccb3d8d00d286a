// The weapon controller's selection and the launchers' fire interval, magazine, reload, spread
// and locking.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/GuiPass.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using namespace Heliwing::Weapons;

// Launcher set-up for a test: the projectile template writes down when and how each copy starts.
struct Range {
    CombatWorld w;
    // Filled by marker() as each copy is built, so entry i here and in shotPositions belong to the
    // same shot, in firing order.
    std::vector<float> shotTimes;
    // Stays empty until collectForwards() is called, unlike the other two lists.
    std::vector<Vec3> shotForwards;
    std::vector<Vec3> shotPositions;
    Object* armed = nullptr;
    WeaponController* controller = nullptr;

    // The set-up function captures this Range, so the Range must stay in place for as long as a
    // launcher can still fire.
    engine::Prefab marker() {
        return {"Shot", [this](Object& o) {
                    shotTimes.push_back(o.host().time().time());
                    shotPositions.push_back(o.transform().position());
                    o.addComponent<MoverMissile>(); // a Weapon, so the launcher writes its target
                    // With no speed and no noise a copy neither flies off nor turns by itself, so
                    // its direction later is the one the launcher gave it.
                    o.getComponent<MoverMissile>()->Speed = 0;
                    o.getComponent<MoverMissile>()->SpeedMax = 0;
                    o.getComponent<MoverMissile>()->Noise = {0, 0, 0};
                }};
    }
    // Builds one controller with the given number of child launchers and returns them in creation
    // order, which matches the controller's weapon indices. The tune callback runs after the
    // marker is set, so it may override anything.
    std::vector<WeaponLauncher*> arm(int launchers, const std::function<void(WeaponLauncher&, int)>& tune = {}) {
        armed = &w.build("Armed", {0, 5, 0}, [&](Object& o) {
            controller = &o.addComponent<WeaponController>();
            controller->TargetTag = {"Enemy"};
            for (int i = 0; i < launchers; ++i) {
                Object& child = o.host().createObject("L" + std::to_string(i), &o.transform());
                auto& l = child.addComponent<WeaponLauncher>();
                l.Missile = marker();
                if (tune) tune(l, i);
            }
        });
        return armed->getComponentsInChildren<WeaponLauncher>();
    }
    // Calls fire before each frame at 60 frames per second, so 0.5 s means 30 attempts. How many
    // become shots is up to the launcher's own interval, ammunition and reload.
    void fireEveryFrame(double seconds, const std::function<void()>& fire) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            fire();
            w.host.runFrame(1.0 / 60.0);
        }
    }
    // The forwards of the copies, read after their first frame.
    void collectForwards() {
        shotForwards.clear();
        // The tag matches every object left without one, launchers included, so the name picks out
        // the shots.
        for (Object* o : w.host.findObjectsWithTag("Untagged"))
            if (o->name() == "Shot") shotForwards.push_back(o->transform().forward());
    }
};

TEST(WeaponControllerTest, SelectionWrapsBothWaysAndEachSwitchMovesTheActiveFlagAndNotifies) {
    Range r;
    auto launchers = r.arm(3);
    int notified = 0;
    r.controller->OnChangeCurrentWeapon.subscribe([&] { ++notified; });
    r.w.steps(1);
    ASSERT_EQ(r.controller->Weapons.size(), 3u) << "collected from the hierarchy";
    EXPECT_EQ(launchers[0]->TargetTag, std::vector<std::string>{"Enemy"}) << "tags copied into the launchers";

    struct Case {
        int from;
        ActionCode code;
        int to;
    };
    // With three weapons, going up from 2 wraps to 0 and going down from 0 wraps to 2. The last
    // case is an ordinary step without a wrap.
    const Case cases[] = {{2, ActionCode::WeaponSwitchUp, 0}, {0, ActionCode::WeaponSwitchDown, 2}, {1, ActionCode::WeaponSwitchUp, 2}};
    for (const Case& c : cases) {
        r.controller->SwitchWeapon(c.from);
        // Reset after choosing the starting weapon, so that only the switch under test is counted.
        notified = 0;
        // The unrelated forward code checks that the switch is found among other actions in the
        // list.
        r.controller->ApplyPhysicActions({ActionCode::ForwardPressed, c.code});
        EXPECT_EQ(r.controller->CurrentWeapon, c.to) << "from " << c.from;
        EXPECT_EQ(notified, 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(launchers[static_cast<std::size_t>(i)]->OnActive, i == c.to) << "launcher " << i;
        EXPECT_EQ(r.controller->GetCurrentWeapon(), launchers[static_cast<std::size_t>(c.to)]);
    }
}

TEST(WeaponControllerTest, AWheelTurnInAFrameWithoutAStepSwitchesTheWeaponOnce) {
    Range r;
    r.arm(3);
    auto& input = r.w.inputController(false);
    // Passes each published action list straight to the weapons, so the number of switches depends
    // on how the input controller reports the wheel over several steps.
    input.AcionPressed.subscribe([&](const ActionList& actions) { r.controller->ApplyPhysicActions(actions); });
    r.w.steps(1);
    ASSERT_EQ(r.controller->CurrentWeapon, 0);
    int notified = 0;
    r.controller->OnChangeCurrentWeapon.subscribe([&] { ++notified; });
    // Short frames (as at a high frame rate): the turn lands in a frame that runs no step.
    r.w.input.addScroll({0, 1});
    r.w.host.runFrame(0.005);
    EXPECT_EQ(r.controller->CurrentWeapon, 0) << "no step yet";
    // Twelve frames of 5 ms make 60 ms, which holds more than one step. A turn reported again in
    // each step would therefore switch further and raise the count above one.
    for (int i = 0; i < 12; ++i) r.w.host.runFrame(0.005);
    EXPECT_EQ(r.controller->CurrentWeapon, 1) << "the next step switched up, and only that step";
    EXPECT_EQ(notified, 1);
    r.w.input.addScroll({0, -1});
    r.w.host.runFrame(0.005);
    r.w.host.runFrame(0.05); // a long frame with two steps: still one switch
    EXPECT_EQ(r.controller->CurrentWeapon, 0);
    EXPECT_EQ(notified, 2);
}

TEST(WeaponControllerTest, HeldFireShootsNoMoreOftenThanTwiceTheFireRate) {
    Range r;
    r.arm(1, [](WeaponLauncher& l, int) {
        // Without a magazine to empty, no reload can stretch the gaps measured below.
        l.InfinityAmmo = true;
        l.FireRate = 0.1f;
    });
    r.w.steps(1);
    r.fireEveryFrame(2.0, [&] { r.controller->ApplyPhysicActions({ActionCode::WeaponFire}); });
    // Gaps of 0.2 to about 0.217 s give at least nine shots in two seconds, so this lower bound
    // keeps the loop below from passing with nothing to compare.
    ASSERT_GE(r.shotTimes.size(), 8u);
    for (std::size_t i = 1; i < r.shotTimes.size(); ++i) {
        const float gap = r.shotTimes[i] - r.shotTimes[i - 1];
        EXPECT_GE(gap, 0.2f - 1e-4f) << "shot " << i;
        // Fire is tried once a frame, so a shot that comes due just after one attempt waits for
        // the next, at most 1/60 s later.
        EXPECT_LE(gap, 0.2f + 1.0f / 60.0f + 1e-4f) << "shot " << i << " waits no longer than a frame past 0.2 s";
    }
}

TEST(WeaponControllerTest, ALaunchPointIndexOutsideTheArrayIsASetUpFaultAndTheTurnStartsOver) {
    // The three indices cover well past the end, exactly one past the end of a two-element array,
    // and below zero.
    for (const int outside : {5, 2, -1}) {
        SCOPED_TRACE(outside);
        Range r;
        WeaponLauncher* launcher = r.arm(1, [](WeaponLauncher& l, int) {
            l.InfinityAmmo = true;
            for (const float x : {-1.0f, 1.0f}) {
                Object& point = l.host().createObject("Outer", &l.transform());
                point.transform().setLocalPosition({x, 0, 0});
                l.MissileOuter.push_back(point.ref());
            }
        })[0];
        // Set before the first step, so the very first shot meets the bad index.
        launcher->currentOuter = outside;
        r.w.steps(1);
        r.fireEveryFrame(0.5, [&] { r.controller->LaunchWeapon(); });
        ASSERT_EQ(r.shotPositions.size(), 2u);
        EXPECT_TRUE(Log::contains(LogLevel::Error, "WeaponLauncher: MissileOuter[" + std::to_string(outside) +
                                                       "] is outside the array (2 elements)"));
        EXPECT_EQ(r.shotPositions[0], (Vec3{0, 5, 0})) << "the launcher's own pose stands in";
        EXPECT_EQ(r.shotPositions[1], (Vec3{-1, 5, 0})) << "then the first launch point";
        // Traced from 5: the first shot reports the fault, uses the launcher's own pose and resets
        // the index to 0. The second uses point 0 at x = -1 and moves the index on to 1.
        EXPECT_EQ(launcher->currentOuter, 1);
    }
}

TEST(WeaponControllerTest, AnEmptyMagazineReloadsWithProgressAndSounds) {
    Range r;
    auto launchers = r.arm(1, [](WeaponLauncher& l, int) {
        l.Ammo = l.AmmoMax = 3;
        // Twice this rate is only 0.02 s, so all three rounds leave well within the half second of
        // firing and the rest of that time meets an empty magazine.
        l.FireRate = 0.01f;
        l.ReloadTime = 1;
        l.SoundReloading = std::make_shared<engine::AudioClip>("reloading", 44100 * 3);
        l.SoundReloaded = std::make_shared<engine::AudioClip>("reloaded", 44100 * 3);
    });
    WeaponLauncher& gun = *launchers[0];
    r.w.steps(1);
    r.fireEveryFrame(0.5, [&] { r.controller->LaunchWeapon(); });
    EXPECT_EQ(r.shotTimes.size(), 3u) << "three rounds, then nothing while empty";
    EXPECT_TRUE(gun.Reloading);
    EXPECT_EQ(gun.audioSource->oneShotCount(), 1u) << "the reloading sound";
    // Taken as the moment the reload began. The halfway and finish checks are measured from it,
    // not from the start of the test.
    const float begun = gun.reloadTimeTemp;
    r.w.host.advanceUntil([&] { return r.w.host.time().time() >= begun + 0.5f; }, 2);
    // The value reads 0.5 halfway and is back near 0 when the reload is done, so a reader must not
    // wait for it to reach 1.
    EXPECT_NEAR(gun.ReloadingProcess, 0.5f, 0.03f);
    // These 0.2 s run from about 0.5 to 0.7 of the one-second reload, so every attempt falls
    // inside it.
    r.fireEveryFrame(0.2, [&] { r.controller->LaunchWeapon(); });
    EXPECT_EQ(r.shotTimes.size(), 3u) << "no shots while reloading";
    r.w.host.advanceUntil([&] { return !gun.Reloading; }, 2);
    EXPECT_NEAR(r.w.host.time().time(), begun + 1, 0.02f);
    EXPECT_EQ(gun.Ammo, 3);
    EXPECT_NEAR(gun.ReloadingProcess, 0, 0.02f);
    EXPECT_EQ(gun.audioSource->oneShotCount(), 2u) << "reloading, then reloaded";
}

TEST(WeaponControllerTest, InfiniteAmmoSitsAtZeroBetweenShotsAndNeverReloads) {
    Range r;
    auto launchers = r.arm(1, [](WeaponLauncher& l, int) {
        l.InfinityAmmo = true;
        l.Ammo = l.AmmoMax = 2;
    });
    r.w.steps(1);
    bool everReloading = false;
    std::size_t shots = 0;
    r.fireEveryFrame(3, [&] {
        r.controller->LaunchWeapon();
        // Most calls fall within the fire interval and do nothing. The ammunition is checked only
        // when the shot list has grown, which happens inside LaunchWeapon itself.
        if (r.shotTimes.size() > shots) {
            shots = r.shotTimes.size();
            EXPECT_EQ(launchers[0]->Ammo, 0) << "right after a shot";
        }
        // Gathered on every frame, because a look at the end alone would miss a reload that had
        // started and finished in between.
        everReloading = everReloading || launchers[0]->Reloading;
    });
    // More than ten shots from a magazine of two would have needed several reloads if the rounds
    // were counted.
    EXPECT_GT(r.shotTimes.size(), 10u);
    EXPECT_FALSE(everReloading);
}

TEST(WeaponControllerTest, SpreadScattersEachProjectileWithinItsBound) {
    for (float spread : {0.0f, 10.0f}) {
        Range r;
        r.arm(1, [&](WeaponLauncher& l, int) {
            l.NumBullet = 20;
            l.Spread = spread;
        });
        r.w.steps(10);
        r.controller->LaunchWeapon();
        r.w.steps(1);
        r.collectForwards();
        ASSERT_EQ(r.shotForwards.size(), 20u);
        float widest = 0;
        // The launcher is not rotated, so its forward is the +Z axis and the angle to it is the
        // scatter itself.
        for (const Vec3& f : r.shotForwards) widest = std::max(widest, engine::math::angle(f, {0, 0, 1}));
        if (spread == 0) {
            EXPECT_LT(widest, 0.01f);
        } else {
            EXPECT_GT(widest, 1.0f) << "scattered";
            // Offsets of 0.1 on both side axes give about 0.141 sideways. With the forward part
            // shortened to 0.9 that is about 8.9 degrees, just under the limit.
            EXPECT_LT(widest, 9.0f) << "offsets of at most 0.1 per axis";
        }
    }
}

// Launcher 0 is the active one and launcher 1 is fired by index. Locking and reloading are seen to
// depend on the active flag, while firing is not.
TEST(WeaponControllerTest, AnEnemyFiringAnInactiveLauncherGetsNoLockAndNeverReloads) {
    Range r;
    auto launchers = r.arm(2, [](WeaponLauncher& l, int) {
        l.Seeker = true;
        l.Ammo = l.AmmoMax = 2;
        l.FireRate = 0.01f;
    });
    r.w.build("Target", {0, 5, 60}, [](Object& o) { o.setTag("Enemy"); });
    r.w.seconds(2.5);
    EXPECT_NE(launchers[0]->target.get(), nullptr) << "the active launcher locked after TimeToLock";
    EXPECT_EQ(launchers[1]->target.get(), nullptr) << "the inactive one does not lock";
    r.fireEveryFrame(1, [&] { r.controller->LaunchWeapon(1); });
    EXPECT_EQ(r.shotTimes.size(), 2u);
    // After firing by index, CurrentWeapon and the active flag disagree: the index says 1 while
    // launcher 0 stays active. Code that needs the selected launcher cannot rely on the index
    // alone here.
    EXPECT_EQ(r.controller->CurrentWeapon, 1) << "the index is stored";
    EXPECT_TRUE(launchers[0]->OnActive) << "but not selected";
    for (Object* o : r.w.host.findObjectsWithTag("Untagged")) {
        if (o->name() == "Shot") { EXPECT_EQ(o->getComponent<MoverMissile>()->GetTarget(), nullptr); }
    }
    // Idle time in which an active launcher with an empty magazine would have begun to reload.
    r.w.seconds(2);
    EXPECT_EQ(launchers[1]->Ammo, 0);
    EXPECT_FALSE(launchers[1]->Reloading);
}

TEST(WeaponControllerTest, ALockNeedsRangeConeAndTwoSecondsWithoutAnUnlock) {
    struct Case {
        const char* name;
        Vec3 at;
        bool locks;
    };
    // The third target is also 150 away, since 120 and 90 are the sides of such a triangle, but
    // about 53 degrees off the forward axis. Only the cone can reject it.
    const Case cases[] = {
        {"150 ahead", {0, 5, 150}, true},
        {"250 ahead: beyond both ranges", {0, 5, 250}, false},
        {"150 off to the side: outside the cone", {120, 5, 90}, false},
    };
    for (const Case& c : cases) {
        Range r;
        auto launchers = r.arm(1, [](WeaponLauncher& l, int) { l.Seeker = true; });
        r.w.build("Target", c.at, [](Object& o) { o.setTag("Enemy"); });
        // The checks at 1.9 s and 2.2 s lie on either side of the two-second lock time, so they
        // catch a lock that comes too early as well as one that never comes.
        r.w.seconds(1.9);
        EXPECT_EQ(launchers[0]->target.get(), nullptr) << c.name << ": not before 2 s";
        r.w.seconds(0.3);
        EXPECT_EQ(launchers[0]->target.get() != nullptr, c.locks) << c.name;
    }
}

TEST(WeaponControllerTest, TheLockMarkerShowsTheDistanceInWholeMetres) {
    Range r;
    Object& cam = r.w.host.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 5, -1});
    cam.addComponent<Camera>();
    // The two textures are told apart by pointer when the draw commands are counted.
    auto locked = std::make_shared<engine::Texture>(32, 32);
    auto candidate = std::make_shared<engine::Texture>(16, 16);
    auto launchers = r.arm(1, [&](WeaponLauncher& l, int) {
        l.Seeker = true;
        l.TargetLockedTexture = locked;
        l.TargetLockOnTexture = candidate;
    });
    r.w.build("Near", {0, 5, 57.9f}, [](Object& o) { o.setTag("Enemy"); });
    // Only slightly off axis and 120 away, so it counts as a candidate, yet the nearer object is
    // the one that gets locked.
    r.w.build("Far", {3, 5, 120}, [](Object& o) { o.setTag("Enemy"); });
    r.w.seconds(2.3);
    ASSERT_NE(launchers[0]->target.get(), nullptr);
    const auto& commands = r.w.host.service<engine::GuiPass>().commands();
    int lockedMarks = 0, candidateMarks = 0;
    // Points into the GUI pass's own command list, so it is used before any further frame is run.
    const engine::GuiCommand* label = nullptr;
    for (const auto& c : commands) {
        if (c.kind == engine::GuiCommand::Kind::Label) label = &c;
        if (c.texture == locked) ++lockedMarks;
        if (c.texture == candidate) ++candidateMarks;
    }
    ASSERT_NE(label, nullptr);
    // The launcher stands at z = 0, so the distance is 57.9, cut to 57 and not rounded to 58.
    // Measured from the camera at z = -1 it would be 58.9 and show 58.
    EXPECT_EQ(label->text, "57m.");
    EXPECT_EQ(lockedMarks, 1);
    EXPECT_EQ(candidateMarks, 2) << "both objects in the cone and range are candidates, the locked one too";
    const Vec3 screen = cam.getComponent<Camera>()->worldToScreenPoint({0, 5, 57.9f});
    // The label starts 40 pixels to the right of the target's projected position.
    EXPECT_NEAR(label->rect.x, screen.x + 40, 0.5f);
}

TEST(WeaponControllerTest, ALockedTargetHandsItsAlarmToTheMissilesTheLauncherFires) {
    Range r;
    auto launchers = r.arm(1, [](WeaponLauncher& l, int) { l.Seeker = true; });
    Object& target = r.w.build("Target", {0, 5, 60}, [](Object& o) {
        o.setTag("Enemy");
        o.addComponent<Heliwing::Weapons::Alarm::WeaponAlarm>();
    });
    std::vector<bool> rocket;
    // Keeps every signal in order, so the final comparison also fails if the alarm is raised twice
    // or dropped again.
    target.getComponent<Heliwing::Weapons::Alarm::WeaponAlarm>()->OnRocketAlarm.subscribe([&](bool on) { rocket.push_back(on); });
    r.w.seconds(2.2);
    ASSERT_EQ(launchers[0]->target.get(), &target);
    // No step follows, so the alarm has to be raised during the launch itself, when the new
    // missile receives the locked target.
    r.controller->LaunchWeapon();
    EXPECT_EQ(rocket, std::vector<bool>{true}) << "written through the missile's target, the alarm goes on";
}

} // namespace
} // namespace combattest
