// The helicopter's flight model flying a real body in the Bullet world, driven through the input
// controller in physics steps.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/combat/HelicopterPhysicSettings.h"
#include "game/combat/PlayerDamageManager.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using A = ActionCode;

// A helicopter hovering at the start values' balance height (13 - 9.8 = 3.2) above the ground.
struct Hover {
    // The world is constructed with the level first, because the flight model's start values
    // depend on it. The model is looked up after one step and is null if the controller holds no
    // helicopter flight model.
    explicit Hover(int level, Vec3 start = {0, 3.2f, 0}) : w(level) {
        w.ground();
        w.inputController(false);
        heli = &w.helicopter(start);
        w.steps(1);
        model = CombatWorld::flight(*heli);
    }
    CombatWorld w;
    Object* heli = nullptr;
    HelicopterPhysicsModel* model = nullptr;
    float height() const { return heli->transform().position().y; }
    const Heliwing::PhysicsModel::HelicopterPhysicSettings& tuning() const { return *model->settings(); }
    int hitPoints() const { return heli->getComponent<Heliwing::Weapons::PlayerDamageManager>()->HP; }
};

TEST(FlightModelTest, StartValuesComeFromTheLevel) {
    for (int level : {2, 8}) {
        Hover h(level);
        ASSERT_NE(h.model, nullptr);
        EXPECT_FLOAT_EQ(h.model->EngineForce(), 60);
        EXPECT_FLOAT_EQ(h.model->EngineValue(), 1);
        EXPECT_FLOAT_EQ(h.model->CurrentHeightForce(), level == 8 ? 23 : 13) << "level " << level;
    }
}

TEST(FlightModelTest, ClimbingStopsAtEachLevelsCeilingAndTheHelicopterSettlesBelowIt) {
    struct Case {
        int level;
        float ceiling; // negative: none
        // Has to be enough steps to reach the ceiling from the start value: level 2 climbs from 13
        // to 16.6, which is 3.6 in 41 steps, the single step before included.
        int climbSteps;
    };
    const Case cases[] = {{2, 16.6f, 40}, {5, 16.3f, 40}, {8, 25, 40}, {11, 16, 40}, {1, -1, 100}};
    for (const Case& c : cases) {
        Hover h(c.level);
        const float start = h.model->CurrentHeightForce();
        h.w.holdAxis("Shift", 1);
        h.w.steps(1);
        EXPECT_NEAR(h.model->CurrentHeightForce(), start + h.tuning().HeightForceUpStep, 1e-4f)
            << "one climb step, level " << c.level;
        h.w.steps(c.climbSteps);
        const float reached = h.model->CurrentHeightForce();
        if (c.ceiling > 0) {
            EXPECT_FLOAT_EQ(reached, c.ceiling) << "level " << c.level;
        } else {
            // The lift has grown by the single step checked first and the climbSteps after it, 101
            // steps in level 1.
            EXPECT_NEAR(reached, start + h.tuning().HeightForceUpStep * static_cast<float>(c.climbSteps + 1),
                        1e-3f)
                << "no ceiling in level " << c.level;
        }
        h.w.holdAxis("Shift", 0);
        // Ten seconds let the bobbing around the new balance height die down. In level 2 that
        // height is 16.6 - 9.8 = 6.8 m, in level 8 it is 25 - 9.8 = 15.2 m.
        h.w.seconds(10);
        if (c.ceiling > 0) {
            EXPECT_NEAR(h.height(), c.ceiling - 9.8f, 0.1f) << "settles where lift equals the pull, level " << c.level;
        }
        EXPECT_FLOAT_EQ(h.model->CurrentHeightForce(), reached) << "released: no drift";
    }
}

TEST(FlightModelTest, EngineAtZeroGivesNoLiftNoDriveAndNoClimb) {
    Hover h(2);
    h.w.holdAxis("Energy", -1);
    // The cast drops any fraction of a step, so one extra step makes up for it and another pushes
    // against zero, which shows that the force stops there.
    h.w.steps(static_cast<int>(60 / h.tuning().EngineDownStep) + 2);
    EXPECT_FLOAT_EQ(h.model->EngineForce(), 0) << "never negative";
    EXPECT_FLOAT_EQ(h.model->EngineValue(), 0);
    h.w.holdAxis("Energy", 0);
    // Read after the engine has run down and its axis is released, so that a change seen below can
    // come only from the climb key.
    const float force = h.model->CurrentHeightForce();
    h.w.holdAxis("Shift", 1);
    h.w.holdAxis("Vertical", 1);
    h.w.steps(5);
    EXPECT_FLOAT_EQ(h.model->CurrentHeightForce(), force) << "climb scales with the engine value";
    h.w.seconds(2);
    EXPECT_LT(h.height(), 1.0f) << "it falls";
    EXPECT_NEAR(h.heli->transform().position().z, 0, 0.3f) << "no forward drive without engine";
}

// The first helicopter serves to read the step sizes from which the cases are built. Starting at
// 0.6 of a down step, a full step would end at -0.4 of one and is held at 0; starting half an up
// step below 60, it would end half a step above and is held at 60. The two cases from 30 show a
// whole step.
TEST(FlightModelTest, EngineStepsClampAtBothEnds) {
    Hover tuned(2);
    const float up = tuned.tuning().EngineUpStep, down = tuned.tuning().EngineDownStep;
    struct Case {
        float start;
        A code;
        float expected;
    };
    // Less than one step from either end stops at that end.
    const Case cases[] = {{0.6f * down, A::EngineDownSpeedPressed, 0},
                          {60 - 0.5f * up, A::EngineUpSpeedPressed, 60},
                          {30, A::EngineUpSpeedPressed, 30 + up},
                          {30, A::EngineDownSpeedPressed, 30 - down}};
    for (const Case& c : cases) {
        Hover h(2);
        // The force is written straight into the model and the action is applied by hand, outside
        // the frame loop, so exactly one action acts on a known start value.
        h.model->engineForce = c.start;
        h.model->ApplyPhysicActions({c.code});
        EXPECT_NEAR(h.model->EngineForce(), c.expected, 1e-4f) << "from " << c.start;
    }
}

// The helicopter rests on an untagged pad, because touching an object tagged Ground would cost hit
// points.
TEST(FlightModelTest, OnTheGroundMovingAndTurningAreIgnoredButEngineAndClimbWork) {
    CombatWorld w(2);
    w.pad({0, 0, 0});
    w.inputController(false);
    Object& heli = w.helicopter({0, 0.71f, 0});
    w.steps(1);
    HelicopterPhysicsModel* model = CombatWorld::flight(heli);
    // Without engine force there is no lift, so the body settles on the pad and the ten engine
    // steps below count up from zero.
    model->engineForce = 0; // sitting on the pad, engine off
    w.steps(3);
    ASSERT_TRUE(model->isOnGround);
    const Vec3 at = heli.transform().position();
    const float yaw = heli.transform().eulerAngles().y;
    w.holdAxis("Vertical", 1);
    w.holdAxis("Horizontal", 1);
    w.holdAxis("TurnForce", 1);
    w.holdAxis("Energy", 1);
    w.steps(10);
    EXPECT_FLOAT_EQ(model->hMove.y, 0);
    EXPECT_FLOAT_EQ(model->hMove.x, 0);
    EXPECT_NEAR(heli.transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(heli.transform().position().z, at.z, 1e-3f);
    EXPECT_NEAR(heli.transform().eulerAngles().y, yaw, 0.05f) << "no turn on the ground";
    EXPECT_NEAR(model->EngineForce(), 10 * model->settings()->EngineUpStep, 1e-3f)
        << "engine actions still work";
    // The climb key is pressed only now because climbing scales with the engine value, which was
    // zero until the ten steps above raised it. Level 2 starts with a lift of 13, so anything
    // above that is a climb.
    w.holdAxis("Shift", 1);
    w.steps(1);
    EXPECT_GT(model->CurrentHeightForce(), 13.0f) << "climb actions still work";
}

// A child lets go of a key a moment late: 0.3 s is a seven-year-old's reaction, 0.5 s one with
// the key held on a little longer still. Hovering at the start or flying on at the lowest
// height of a course, C (or the engine's minus key) held that long must leave the helicopter
// above the last metre, where the keys stop steering, and off the floor.
TEST(FlightModelTest, ADescendOrEngineKeyHeldAMomentTooLongLeavesTheHelicopterSteerable) {
    struct Case {
        const char* what;
        float hover; // where the lift set before the slip hovers
        bool flyingOn;
        const char* axis;
        double held;
    };
    const Case cases[] = {
        {"C at the start", 3.2f, false, "Shift", 0.3},
        {"C at the start", 3.2f, false, "Shift", 0.5},
        {"C flying on at 4 m", 4, true, "Shift", 0.3},
        {"C flying on at 4 m", 4, true, "Shift", 0.5},
        {"engine minus at the start", 3.2f, false, "Energy", 0.5},
        {"engine minus flying on at 4 m", 4, true, "Energy", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " for " + std::to_string(c.held) + " s");
        Hover h(2, {0, c.hover, 0});
        // Lift equal to the pull plus the wanted height makes the helicopter hover there: 4 + 9.8
        // = 13.8 for the cases at 4 m.
        h.model->currentHeightForce = c.hover + 9.8f;
        h.w.holdAxis("Vertical", c.flyingOn ? 1.0f : 0.0f);
        h.w.seconds(3);
        ASSERT_FALSE(h.model->isOnGround);
        h.w.holdAxis(c.axis, -1);
        float lowest = h.model->DistanceToGround();
        bool steered = true;
        // The key is down for the held time, 0.3 / 0.02 = 15 steps or 25 for 0.5 s, and the loop
        // goes on for 200 more, 4 s. The helicopter keeps sinking towards its lowered balance
        // height after the release, so the lowest point can come well after it.
        for (int i = 0; i < static_cast<int>(c.held / kStep + 0.5) + 200; ++i) {
            if (i == static_cast<int>(c.held / kStep + 0.5)) h.w.holdAxis(c.axis, 0);
            h.w.steps(1);
            lowest = std::min(lowest, h.model->DistanceToGround());
            // Once false this stays false, so a short dip into the last metre fails the case even
            // if the helicopter rises out of it again.
            steered = steered && !h.model->isOnGround;
        }
        EXPECT_TRUE(steered) << "it sank into the last metre: " << lowest << " m to the ground";
        EXPECT_GT(lowest, 1.2f);
        EXPECT_EQ(h.hitPoints(), 100) << "it touched the floor";
    }
}

// In the last metre above the ground (or above a toy it landed on) forward and turn keys do
// nothing; one short press of Space brings it up to where they work again, and it stays there.
TEST(FlightModelTest, InTheLastMetreOnlyClimbingWorksAndOneShortPressLiftsItOut) {
    struct Case {
        const char* what;
        bool onAToy;
        // 10.75 balances at 0.95 m, just inside the last metre. 9.0 is less than the pull of 9.8,
        // so the helicopter cannot hover at all and comes to rest on the toy.
        float lift; // the lift it was left with
    };
    const Case cases[] = {{"hovering just above the floor", false, 9.8f + 0.95f},
                          {"resting on a toy after C was held on", true, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatWorld w(2);
        w.ground();
        // The toy's top is 0.3 m above the floor and carries no Ground tag, so resting on it costs
        // no hit points, while the tagged floor lies underneath.
        if (c.onAToy) w.pad({0, 0.3f, 0});
        w.inputController(false);
        Object& heli = w.helicopter({0, c.onAToy ? 1.05f : 1.3f, 0});
        w.steps(1);
        HelicopterPhysicsModel* model = CombatWorld::flight(heli);
        auto& hp = *heli.getComponent<Heliwing::Weapons::PlayerDamageManager>();
        model->currentHeightForce = c.lift;
        w.seconds(3);
        ASSERT_TRUE(model->isOnGround) << model->DistanceToGround() << " m up";
        w.holdAxis("Vertical", 1);
        w.holdAxis("TurnForce", 1);
        w.seconds(0.5);
        EXPECT_FLOAT_EQ(model->hMove.y, 0) << "forward does nothing down here";
        // Both keys are let go before the climb, so that the lift-out is the work of the climb key
        // alone.
        w.holdAxis("Vertical", 0);
        w.holdAxis("TurnForce", 0);

        w.holdAxis("Shift", 1);
        // A press of 0.2 s is ten climb steps; the 1.5 s after it give the body time to rise to
        // its new balance height.
        w.seconds(0.2);
        w.holdAxis("Shift", 0);
        w.seconds(1.5);
        EXPECT_FALSE(model->isOnGround) << model->DistanceToGround() << " m up";
        EXPECT_GT(model->DistanceToGround(), 1.2f);
        w.holdAxis("Vertical", 1);
        w.seconds(1);
        // The move state grows by about 1 per second, so a full second of the key brings it close
        // to 1.
        EXPECT_GT(model->hMove.y, 0.9f) << "forward works again";
        EXPECT_GT(heli.transform().position().z, 1.0f);
        EXPECT_FALSE(model->isOnGround) << "and it stays up";
        EXPECT_EQ(hp.HP, 100) << "it never touched the floor";
    }
}

// The state moves by about 0.02 per step, 1 per second: 0.5 after half a second, then near 0.25 a
// quarter second after the release. The tolerance of 0.021 at rest is a little more than one step,
// since the drift may stop up to a step away from zero.
TEST(FlightModelTest, ForwardRampsUpInHalfASecondAndDriftsBackWhenReleased) {
    Hover h(2);
    h.w.holdAxis("Vertical", 1);
    h.w.seconds(0.5);
    EXPECT_NEAR(h.model->hMove.y, 0.5f, 0.03f);
    EXPECT_TRUE(h.model->forward);
    h.w.holdAxis("Vertical", 0);
    h.w.seconds(0.25);
    EXPECT_NEAR(h.model->hMove.y, 0.25f, 0.03f) << "drifting back at the same rate";
    h.w.seconds(0.3);
    EXPECT_NEAR(h.model->hMove.y, 0, 0.021f) << "back to rest after about half a second";
    EXPECT_GT(h.heli->transform().position().z, 0.5f) << "it flew forward";
    EXPECT_GT(h.model->hTilt.y, 0) << "the nose went down while flying forward";
}

TEST(FlightModelTest, TurnActionsAndSidewaysFlightYawTheWayTheyName) {
    struct Case {
        const char* name;
        const char* axis;
        float value;
        bool left;
    };
    const Case cases[] = {
        {"turn left (positive turn axis)", "TurnForce", 1, true},
        {"turn right", "TurnForce", -1, false},
        {"sideways right banks into a right turn", "Horizontal", 1, false},
        {"sideways left", "Horizontal", -1, true},
    };
    for (const Case& c : cases) {
        Hover h(2);
        h.w.holdAxis(c.axis, c.value);
        h.w.seconds(2);
        const Vec3 heading = h.heli->transform().forward();
        // The size is checked as well as the sign, because a helicopter that had not turned, with
        // x at 0, would pass the sign check in the two cases that turn right.
        EXPECT_GT(std::fabs(heading.x), 0.05f) << c.name << ": it turned";
        EXPECT_EQ(heading.x < 0, c.left) << c.name << ": x is right, so a left turn points the nose to -x";
    }
}

// One second of the forward key would normally bring the move state close to 1; slow mode holds it
// at 0.1. The turn stays at zero although the sideways key is held, which outside slow mode banks
// the helicopter into a turn.
TEST(FlightModelTest, SlowModeBoundsTheMoveStateAndSkipsTheMoveStep) {
    Hover h(2);
    h.w.holdAxis("Slow", 1);
    h.w.holdAxis("Vertical", 1);
    h.w.holdAxis("Horizontal", 1);
    h.w.seconds(1);
    EXPECT_NEAR(h.model->hMove.y, 0.1f, 1e-4f);
    EXPECT_NEAR(h.model->hMove.x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(h.model->hTurn, 0) << "no move step in slow mode";
    // Only the slow forces move it: about 8 m/s^2 x 0.02 s per step, forward, and 3 sideways.
    const Vec3 p = h.heli->transform().position();
    EXPECT_GT(p.z, 0.05f);
    EXPECT_LT(p.z, 0.5f);
    EXPECT_GT(p.x, 0.0f);
    // The sideways force is weaker than the forward one, 3 against 8, so the way covered sideways
    // has to be the shorter.
    EXPECT_LT(p.x, p.z);
}

// A ray along the body's own down, tilted by 30 degrees, meets level ground at the height divided
// by cos 30, about 1.15 times the level distance. A ray straight down would stay near 1, so a
// threshold of 1.1 tells them apart.
TEST(FlightModelTest, ATiltedBodyCastsItsGroundRayAlongItsOwnDown) {
    Hover h(2);
    h.w.steps(2);
    const float level = h.model->DistanceToGround();
    h.heli->transform().setEulerAngles({30, 0, 0});
    h.w.steps(1);
    // The tilt step rewrites pitch, so read the ray the step cast before it.
    EXPECT_GT(h.model->DistanceToGround(), level * 1.1f);
}

TEST(FlightModelTest, SettingsOfAnotherKindAreReportedAndChangeNothing) {
    Hover h(2);
    // An object of the base settings type, which lacks the helicopter's own tuning values, so the
    // model cannot use it as its settings.
    auto& wrong = h.heli->addComponent<Heliwing::PhysicsModel::PhysicSettings>();
    h.model->PhysicSettings = &wrong;
    // Cleared so that the count at the end covers just what the model logs from here on.
    Log::clear();
    const float force = h.model->CurrentHeightForce();
    h.model->ApplyPhysicActions({A::SpeedUpPressed});
    EXPECT_FLOAT_EQ(h.model->CurrentHeightForce(), force);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "No compatible type"));
    // Five rounds with two actions and the physics pass meet the wrong settings again and again.
    // The count of 1 includes the message from the single action above, so these rounds must add
    // none.
    for (int step = 0; step < 5; ++step) {
        h.model->ApplyPhysicActions({A::SpeedUpPressed, A::EngineUpSpeedPressed});
        h.model->ProcessingPhysics();
    }
    EXPECT_EQ(Log::count("No compatible type"), 1u) << "met several times a step, said once by the model";
}

} // namespace
} // namespace combattest
