// Enemy turrets acquiring, tracking, firing at and releasing the player, with the radar alarm.
#include <gtest/gtest.h>

#include "game/combat/AILook.h"
#include "game/combat/AutoLook.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using Heliwing::Weapons::WeaponController;
using Heliwing::Weapons::WeaponLauncher;
using Heliwing::Weapons::AI::AILook;
using Heliwing::Weapons::Alarm::WeaponAlarm;

// Runs turrets against tagged players and checks when they acquire, track, fire and let go. Target
// builds a player with a WeaponAlarm and logs each radar alarm change with its time, while
// turret() builds the AILook side and, on request, a launcher whose shots are counted. Most checks
// read those logs after a number of steps, so the order of entries matters as much as their
// values. A Target must stay where it was constructed, because its subscription captures its
// address.
struct Target {
    Target(CombatWorld& w, const std::string& name, const Vec3& at) : world(&w) {
        object = &w.build(name, at, [](Object& o) {
            o.setTag("Player");
            o.addComponent<WeaponAlarm>();
        });
        object->getComponent<WeaponAlarm>()->OnRadarAlarm.subscribe([this](bool on) {
            radar.push_back(on);
            times.push_back(world->host.time().time());
        });
    }
    CombatWorld* world;
    Object* object;
    // Filled in pairs with times, so radar[i] happened at times[i].
    std::vector<bool> radar;
    std::vector<float> times;
};

// A turret at `at` looking along +z; with `shots`, its one launcher's copies are counted.
Object& turret(CombatWorld& w, const Vec3& at, float distance, int* shots = nullptr) {
    return w.build("Turret", at, [&](Object& o) {
        auto& ai = o.addComponent<AILook>();
        ai.TargetTag = {"Player"};
        ai.Distance = distance;
        // Without a counter the turret only tracks: it gets neither a weapon controller nor a
        // launcher.
        if (!shots) return;
        o.addComponent<WeaponController>().TargetTag = {"Player"};
        // The launcher hangs under the turret because the weapon controller collects its launchers
        // from the hierarchy.
        Object& l = o.host().createObject("Launcher", &o.transform());
        auto& launcher = l.addComponent<WeaponLauncher>();
        launcher.InfinityAmmo = true;
        // The template's callback runs for each copy made, so the counter measures projectiles and
        // not fire commands.
        launcher.Missile = {"Shot", [shots](Object&) { ++*shots; }};
    });
}

TEST(TurretTest, TrackingLastsThreeSecondsWithAOneFrameGapBeforeTheNextAcquisition) {
    CombatWorld w;
    Target player(w, "Player", {0, 0, 30});
    turret(w, {0, 0, 0}, 100);
    // Long enough for five changes: on at the start, off 3 s later, on a frame after that, off
    // near 6 s and on again a frame later.
    w.host.advanceSeconds(7.1);
    ASSERT_GE(player.radar.size(), 5u);
    EXPECT_EQ(player.radar[0], true);
    EXPECT_EQ(player.radar[1], false);
    EXPECT_EQ(player.radar[2], true);
    EXPECT_EQ(player.radar[3], false);
    EXPECT_NEAR(player.times[1] - player.times[0], 3.0f, 0.02f) << "released 3 s after acquiring";
    EXPECT_NEAR(player.times[2] - player.times[1], 1.0f / 60.0f, 1e-3f) << "acquired again one frame later";
}

// A player at exactly 50 is out of reach of a range of 50, while one at 49.9 is acquired.
TEST(TurretTest, AcquisitionNeedsADistanceStrictlyBelowTheRange) {
    for (float z : {50.0f, 49.9f}) {
        CombatWorld w;
        Target player(w, "Player", {0, 0, z});
        Object& t = turret(w, {0, 0, 0}, 50);
        w.steps(2);
        EXPECT_EQ(t.getComponent<AILook>()->target() != nullptr, z < 50) << "at " << z;
    }
}

// The alarm keeps a list of its followers, so it goes off only when the last one leaves.
TEST(TurretTest, TwoTurretsKeepTheAlarmOnUntilBothAreGone) {
    CombatWorld w;
    Target player(w, "Player", {0, 0, 30});
    Object& a = turret(w, {5, 0, 0}, 100);
    Object& b = turret(w, {-5, 0, 0}, 100);
    w.steps(5);
    // Two entries of true, since the event is raised for each new follower even when the alarm is
    // already on.
    EXPECT_EQ(player.radar, (std::vector<bool>{true, true}));
    w.host.destroy(a);
    w.steps(1);
    EXPECT_EQ(player.radar, (std::vector<bool>{true, true})) << "one follower left: still on";
    w.host.destroy(b);
    w.steps(1);
    EXPECT_EQ(player.radar, (std::vector<bool>{true, true, false})) << "a destroyed turret withdraws itself";
    EXPECT_TRUE(player.object->getComponent<WeaponAlarm>()->radarOwners.empty());
}

// The target starts almost directly behind, which separates tracking, allowed at any angle, from
// firing, which has to wait for the turn.
TEST(TurretTest, FiresOnlyWhilePointingWithinTheConeAndTurnsTowardATargetBehind) {
    CombatWorld w;
    Target player(w, "Player", {3, 0, -40});
    int shots = 0;
    Object& t = turret(w, {0, 0, 0}, 100, &shots);
    w.steps(10);
    EXPECT_EQ(t.getComponent<AILook>()->target(), player.object) << "tracked though behind";
    EXPECT_EQ(shots, 0) << "not fired at until aligned";
    // Stops at the first shot, so the direction checked below is the one the turret had when it
    // fired. The assertion after it catches a run that used up the 3 s.
    w.host.advanceUntil([&] { return shots > 0; }, 3);
    ASSERT_GT(shots, 0);
    const Vec3 toPlayer = glm::normalize(player.object->transform().position() - t.transform().position());
    // A dot product of 0.9 is an angle of about 26 degrees.
    EXPECT_GT(glm::dot(t.transform().forward(), toPlayer), 0.9f) << "the first shot comes once it points at the player";
}

TEST(TurretTest, ScanningTheFartherFirstLeavesOnlyTheNearerCountingTheTurret) {
    CombatWorld w;
    Target far(w, "Far", {0, 0, 60});
    // Created second, so the scan meets the player at 60 first and then replaces it with this
    // nearer one at 20.
    Target near(w, "Near", {0, 0, 20});
    Object& t = turret(w, {0, 0, 0}, 100);
    w.steps(1);
    EXPECT_EQ(t.getComponent<AILook>()->target(), near.object);
    EXPECT_EQ(far.radar, (std::vector<bool>{true, false})) << "briefly the target, then let go";
    EXPECT_TRUE(far.object->getComponent<WeaponAlarm>()->radarOwners.empty());
    EXPECT_EQ(near.radar, std::vector<bool>{true});
}

// Uses the scene's own turret template and a full helicopter, so the chain from acquisition
// through rocket lock to lost hit points is tested as one.
TEST(TurretTest, ATurretTemplateShootsDownAHoveringHelicopterWithSeekingRockets) {
    CombatWorld w(2);
    w.ground();
    w.inputController(false);
    Object& heli = w.helicopter({0, 3.2f, 40});
    auto* alarm = heli.getComponent<WeaponAlarm>();
    auto* hp = heli.getComponent<Heliwing::Weapons::PlayerDamageManager>();
    std::vector<bool> radar, rocket;
    alarm->OnRadarAlarm.subscribe([&](bool on) { radar.push_back(on); });
    alarm->OnRocketAlarm.subscribe([&](bool on) { rocket.push_back(on); });
    // The turret comes last, after both alarm subscriptions, so its first alarm can't be missed.
    w.host.instantiate(scenes::TurretTemplate({.distance = 80}), {0, 0, 0});
    const bool hit = w.host.advanceUntil([&] { return hp->HP < 100; }, 10);
    EXPECT_TRUE(hit) << "a rocket reached the helicopter";
    ASSERT_FALSE(radar.empty());
    EXPECT_TRUE(radar.front()) << "the radar alarm came first";
    ASSERT_FALSE(rocket.empty());
    EXPECT_TRUE(rocket.front()) << "a rocket locked on";
}

TEST(AutoLookTest, SwingsItsHeadTowardACandidateInItsConeAndSwitchesMouseAimingOff) {
    CombatWorld w;
    Target player(w, "Player", {10, 0, 30});
    Object& gun = w.build("Gun", {0, 0, 0}, [](Object& o) {
        Object& head = o.host().createObject("Head", &o.transform());
        auto& mouse = head.addComponent<Heliwing::Weapons::MouseLook>();
        auto& look = o.addComponent<Heliwing::Weapons::AI::AutoLook>();
        look.HeadBase = &head;
        look.TargetTag = {"Player"};
        // AutoLook switches the listed components off while it aims by itself and back on when
        // automatic mode ends.
        look.MouseComponent.emplace_back(&mouse);
    });
    auto* look = gun.getComponent<Heliwing::Weapons::AI::AutoLook>();
    Object& head = *look->HeadBase;
    EXPECT_FALSE(head.getComponent<Heliwing::Weapons::MouseLook>()->enabled()) << "automatic: mouse aiming off";
    w.seconds(1);
    EXPECT_EQ(look->target.get(), player.object);
    // The gun stands at the origin, so the player's position is also the direction to it.
    const Vec3 toPlayer = glm::normalize(player.object->transform().position());
    EXPECT_GT(glm::dot(head.transform().forward(), toPlayer), 0.99f);
    EXPECT_TRUE(player.radar.empty()) << "no alarm from a gun head";
    look->setIsAuto(false);
    EXPECT_TRUE(head.getComponent<Heliwing::Weapons::MouseLook>()->enabled());
}

} // namespace
} // namespace combattest
