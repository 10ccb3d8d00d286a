// Hit points, death and the helicopter's ground rule.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroyHelicopter.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/WeaponLauncher.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/progress/GameManager.h"
#include "scenes/common/GameplayScreen.h"
#include "scenes/heli/HelicopterTemplate.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using Heliwing::Weapons::DamageManager;
using Heliwing::Weapons::PlayerDamageManager;

// A behaviour with no code of its own, added so that the shootable has a component on which a
// handler for the OnDead message can be registered.
class Listener : public engine::Behaviour {};

// A shootable object whose manager reports into `reports` and whose explosion counts itself.
struct Shootable {
    // HP and Effect are set inside the fill callback, so they are in place when the components
    // awake at the end of build. OnHPChanged is subscribed only afterwards, so reports begins with
    // changes made after the build. The callbacks capture this, so a Shootable has to stay at one
    // address while its world runs.
    Shootable(CombatWorld& w, int hp) {
        object = &w.build("Shootable", {0, 5, 0}, [&](Object& o) {
            auto& m = o.addComponent<DamageManager>();
            m.HP = hp;
            m.Effect = {"Boom", [this](Object&) { ++effects; }};
            o.addComponent<Listener>().onMessage("OnDead", [this](const MessageArg&) { ++deadMessages; });
        });
        manager = object->getComponent<DamageManager>();
        manager->OnHPChanged.subscribe([this](float f) { reports.push_back(f); });
        alive = Ref<Object>(object);
    }
    Object* object;
    DamageManager* manager;
    // Tells whether the object still exists. The raw pointers above are not cleared when the
    // object is removed, so a test looks here before it uses them.
    Ref<Object> alive;
    std::vector<float> reports;
    int effects = 0;
    int deadMessages = 0;
};

// Each case gets a world of its own. A report is the hit points left divided by the full value,
// held between 0 and 1: 50 + 30 = 80 of 100 gives 0.8, 90 + 30 stops at 100 and gives 1.0, and 150
// off 100 gives 0.0 rather than -0.5. The indestructible case expects no report at all.
TEST(DamageManagerTest, HitsReportTheFractionLeftAndTheLastOneRemovesTheObject) {
    struct Case {
        const char* name;
        int hp;
        int hpBeforeHits; // < 0: as the scene set it
        std::vector<int> hits;
        std::vector<float> reports;
        bool dies;
    };
    const Case cases[] = {
        {"20 five times", 100, -1, {20, 20, 20, 20, 20}, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}, true},
        {"150 at once", 100, -1, {150}, {0.0f}, true},
        {"a negative hit heals", 100, 50, {-30}, {0.8f}, false},
        {"healing stops at full", 100, 90, {-30}, {1.0f}, false},
        {"a negative scene value is indestructible", -1, -1, {20, 500}, {}, false},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        Shootable s(w, c.hp);
        w.steps(1);
        // HP is lowered only after the object was built with c.hp and has run a step, so the
        // fractions are still measured against 100 and not against the lowered value.
        if (c.hpBeforeHits >= 0) s.manager->HP = c.hpBeforeHits;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            // This has to be an assertion that stops the test, because the next line goes through
            // the raw object pointer, which no longer leads anywhere once the object has died.
            ASSERT_TRUE(s.alive) << c.name << " before hit " << i;
            s.object->sendMessage("ApplyDamage", c.hits[i]);
            w.steps(1);
            // The last hit is left out here, since whether the object outlives it depends on the
            // case and is checked after the loop.
            if (i + 1 < c.hits.size()) {
                EXPECT_TRUE(s.alive) << c.name << ": alive after hit " << i + 1;
            }
        }
        // Stops on a different count, so that the loop below does not index past the end of the
        // shorter list.
        ASSERT_EQ(s.reports.size(), c.reports.size()) << c.name;
        for (std::size_t i = 0; i < c.reports.size(); ++i) EXPECT_NEAR(s.reports[i], c.reports[i], 1e-5f) << c.name;
        EXPECT_EQ(!s.alive, c.dies) << c.name;
        EXPECT_EQ(s.effects, c.dies ? 1 : 0) << c.name;
        EXPECT_EQ(s.deadMessages, c.dies ? 1 : 0) << c.name;
    }
}

// Runs a piece of code once, inside the next frame's update.
class InFrame : public engine::Behaviour {
public:
    std::function<void()> once;
    void update() override {
        // The callback is taken out of the field before it runs, so later frames find the field
        // empty and do nothing.
        if (once) std::exchange(once, nullptr)();
    }
};

// Both hits are made in one update because the object is still there until that frame has dealt
// with its removal; a step between them would leave the second hit without a target. The second
// hit repeats the 0.0 report and the OnDead message, while the effect runs a single time.
TEST(DamageManagerTest, HitsAfterDeathInTheSameFrameReportZeroAgainWithoutASecondExplosion) {
    CombatWorld w;
    Shootable s(w, 100);
    w.steps(1);
    auto& runner = w.host.createObject("Runner").addComponent<InFrame>();
    runner.once = [&] {
        s.manager->ApplyDamage(100);
        s.manager->ApplyDamage(10);
    };
    w.steps(1);
    EXPECT_EQ(s.reports, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(s.deadMessages, 2);
    EXPECT_FALSE(s.alive);
    EXPECT_EQ(s.effects, 1);
}

// A helicopter body whose ground sensor (not its solid box) reaches `groundTop` when placed at y.
constexpr float kSensorTouchY = 0.8f;

// Both surfaces have their top at y = 0 and the helicopter starts at the same height, so the
// difference in damage comes from the Ground tag: 100 - 50 = 50, reported as 0.5.
TEST(GroundRuleTest, TouchingGroundCostsGroundDamageAndAnythingElseNothing) {
    for (bool tagged : {true, false}) {
        CombatWorld w;
        if (tagged)
            w.ground();
        else
            w.pad({0, 0, 0});
        Object& heli = w.build("Helicopter", {0, kSensorTouchY, 0}, [](Object& h) { scenes::BuildHelicopterBody(h); });
        auto* hp = heli.getComponent<PlayerDamageManager>();
        std::vector<float> reports;
        hp->OnHPChanged.subscribe([&](float f) { reports.push_back(f); });
        // Three steps yield one report, so the damage belongs to the start of the touch and is not
        // taken again on each step.
        w.steps(3);
        EXPECT_EQ(hp->HP, tagged ? 50 : 100) << (tagged ? "ground" : "pad");
        EXPECT_EQ(reports, tagged ? std::vector<float>{0.5f} : std::vector<float>{});
    }
}

TEST(GroundRuleTest, TwoTouchesCostTwiceAndTheSecondDestroysTheHelicopter) {
    CombatWorld w;
    w.ground();
    Object& heli = w.build("Helicopter", {0, kSensorTouchY, 0}, [](Object& h) { scenes::BuildHelicopterBody(h); });
    Ref<Object> alive(heli);
    w.steps(2);
    // Lifting the body clear for three steps ends the first contact; without that, the return to
    // the ground would not count as a second touch.
    heli.transform().setPosition({0, 6, 0});
    w.steps(3);
    heli.transform().setPosition({0, kSensorTouchY, 0});
    w.steps(3);
    EXPECT_FALSE(alive) << "50 + 50 of 100";
}

TEST(GroundRuleTest, TouchingGroundHidesTheInterfaceAndFailsTheLevelOnceEvenOnTwoTouches) {
    CombatWorld w(2);
    w.host.beginBuild();
    scenes::GameplayScreen screen = scenes::buildGameplayScreen(w.host, {.drivingControls = false});
    w.host.endBuild();
    w.ground();
    // The screen has to be in its playing state before the helicopter appears, otherwise the
    // checks that the interface hides would prove nothing.
    w.steps(2);
    ASSERT_TRUE(screen.inPlay->activeSelf()) << "playing";
    Object& heli = w.build("Helicopter", {0, kSensorTouchY, 0}, [](Object& h) { scenes::BuildHelicopterBody(h); });
    w.steps(2);
    EXPECT_EQ(heli.getComponent<PlayerDamageManager>()->HP, 50);
    EXPECT_FALSE(screen.inPlay->activeSelf()) << "the in-play interface hides at once";
    EXPECT_FALSE(screen.canvas->getComponent<engine::Canvas>()->enabled()) << "and the canvas is switched off";
    // The second touch follows after a few steps of 0.02 s, well inside the 2 s wait begun by the
    // first, so two losses could be pending at once.
    heli.transform().setPosition({0, 6, 0});
    w.steps(3);
    heli.transform().setPosition({0, kSensorTouchY, 0});
    w.steps(3);
    EXPECT_FALSE(GameManager::Instance().gameover) << "the loss comes 2 s after the touch";
    // Long enough for the waits of both touches to run out, so a second failure would already have
    // been reported when the events are counted below.
    w.seconds(2.5);
    EXPECT_TRUE(GameManager::Instance().gameover);
    EXPECT_TRUE(w.host.find("FailPopup") && w.host.find("FailPopup")->activeSelf());
    EXPECT_TRUE(screen.canvas->getComponent<engine::Canvas>()->enabled()) << "the result shows on the canvas again";
    int failed = 0;
    for (const auto& e : w.host.reported()) failed += static_cast<int>(e.parameters.count("LevelFailed"));
    EXPECT_EQ(failed, 1) << "two touches, one failed level";
}

// The touched slab carries the tag and the collider, while DestroyHelicopter sits on its parent,
// so the touch has to be followed up the hierarchy, and it is the parent that is removed.
TEST(GroundRuleTest, ADestroyHelicopterAboveTheTouchedGroundRemovesItsObjectWithItsEffect) {
    CombatWorld w;
    int effects = 0;
    Object& island = w.build("Island", {0, 0, 0}, [&](Object& o) {
        o.addComponent<DestroyHelicopter>().Effect = {"Splash", [&](Object&) { ++effects; }};
    });
    Object& ground = w.build("IslandGround", {0, -0.5f, 0}, [&](Object& g) {
        g.setTag("Ground");
        // The island stands at the origin, so the slab's local and world positions agree and its
        // top face stays at y = 0.
        g.transform().setParent(&island.transform());
        g.addComponent<BoxCollider>(BoxColliderDesc{.size = {40, 1, 40}});
    });
    Ref<Object> islandAlive(island);
    w.build("Helicopter", {0, kSensorTouchY, 0}, [](Object& h) { scenes::BuildHelicopterBody(h); });
    w.steps(3);
    EXPECT_FALSE(islandAlive);
    EXPECT_EQ(effects, 1);
    (void)ground;
}

// The helicopter's own rockets burst where they hit; close in front (a ring it is about to fly
// through, a toy, a turret it is still near) the blast reaches the helicopter too, and must not
// hurt it, while what else stands in the blast is hurt as ever.
TEST(PlayerDamageTest, ItsOwnRocketsBurstingCloseByLeaveTheHelicopterUnhurt) {
    for (const char* launcherName : {"Rockets", "HomingMissiles"}) {
        SCOPED_TRACE(launcherName);
        CombatWorld w;
        w.inputController(false);
        Object& heli =
            w.host.instantiate(scenes::HeliScenePlayerTemplate(nullptr), {0, 5, 0}, engine::Quat{1, 0, 0, 0});
        // The wall is 1 m thick around z = 3.5, so its near face is 3 m in front of the
        // helicopter's centre.
        w.build("Wall", {0, 5, 3.5f}, [](Object& o) {
            o.addComponent<BoxCollider>(BoxColliderDesc{.size = {6, 6, 1}});
        });
        // The bystander is the control: it stands beside the line of fire, 0.5 m short of the
        // wall, and its lost hit points show that a blast took place. Without it, an unhurt
        // helicopter could just mean that no rocket burst.
        Object& bystander = w.build("Bystander", {2.5f, 5, 2}, [](Object& o) {
            o.setTag("Enemy");
            o.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 1, 1}});
            o.addComponent<DamageManager>();
        });
        w.seconds(1); // no launcher fires before game time FireRate
        engine::Transform* at = heli.transform().find(launcherName);
        ASSERT_NE(at, nullptr);
        at->object().getComponent<Heliwing::Weapons::WeaponLauncher>()->Shoot();
        w.seconds(0.5);
        EXPECT_LT(bystander.getComponent<DamageManager>()->HP, 100) << "the rocket burst at the wall";
        EXPECT_EQ(heli.getComponent<PlayerDamageManager>()->HP, 100);
    }
}

} // namespace
} // namespace combattest
