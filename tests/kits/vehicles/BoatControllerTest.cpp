// The toy boat on the water: it floats level at rest, speeds up to its top speed, turns both
// ways, and stays afloat and upright at full speed over speed pads.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/kits/vehicles/BoatWorld.h"

using namespace engine;
using kits::vehicles::BoatController;
using kits::vehicles::DriveInput;
using vehicletest::BoatWorld;

namespace {

// Drives a toy boat on a water surface with set inputs and checks its pose, speed and heading
// afterwards. The tests build their own BoatWorld, whose drive() puts the boat under external
// control and leaves the last input in force, so frames run later still use it. Height and tilt go
// through one shared check, which takes the water to lie around y = 0. Headings are degrees from
// +z, positive towards +x.
float headingDegrees(const BoatController& b) {
    Vec3 f = b.transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

void expectAfloatAndUpright(const BoatController& b, const char* when) {
    SCOPED_TRACE(when);
    float y = b.transform().position().y;
    EXPECT_GT(y, -0.15f) << "sinking";
    EXPECT_LT(y, 0.25f) << "out of the water";
    // An up.y of 0.9 allows a tilt of about 26 degrees in whatever direction.
    EXPECT_GT(b.transform().up().y, 0.9f) << "tipped over";
    EXPECT_GT(b.pointsInWater(), 0);
}

TEST(BoatController, FloatsLevelAtRest) {
    BoatWorld w;
    // Without waves the surface is flat, which permits the narrow limits on tilt, speed and depth
    // below.
    w.water->waves.height1 = 0;
    w.water->waves.height2 = 0;
    BoatController& b = w.boat({0, 0.3f, 0});
    w.drive(b, DriveInput{}, 6);
    expectAfloatAndUpright(b, "after settling");
    EXPECT_GT(b.transform().up().y, 0.999f);
    EXPECT_LT(glm::length(b.body()->velocity()), 0.05f);
    // The keel sits at its rest depth: hull bottom just under the surface.
    float keel = b.transform().position().y - 0.1f;
    EXPECT_NEAR(keel, -0.06f, 0.02f);
}

TEST(BoatController, BobsOnTheWavesWithoutDrifting) {
    BoatWorld w;
    BoatController& b = w.boat();
    w.drive(b, DriveInput{}, 3);
    // Both start outside the heights a floating boat can have, so the first frame replaces them.
    float low = 1, high = -1;
    for (int i = 0; i < 90; ++i) {
        w.host.runFrame(1.0 / 30.0);
        low = std::min(low, b.transform().position().y);
        high = std::max(high, b.transform().position().y);
    }
    EXPECT_GT(high - low, 0.01f) << "the waves move it";
    expectAfloatAndUpright(b, "on the waves");
    EXPECT_LT(glm::length(Vec2(b.transform().position().x, b.transform().position().z)), 0.5f);
}

TEST(BoatController, ReachesTopSpeedAndThrowsAWake) {
    BoatWorld w;
    BoatController& b = w.boat();
    w.drive(b, DriveInput{.throttle = 1}, 12);
    EXPECT_GT(b.speed(), 7.0f);
    EXPECT_LT(b.speed(), 9.0f);
    expectAfloatAndUpright(b, "at full speed");
    EXPECT_GT(b.wake->particleCount(), 0);
    EXPECT_NEAR(headingDegrees(b), 0, 2) << "runs straight with the rudder centred";

    // This input replaces the earlier one completely, so the throttle is back at 0 while the boat
    // brakes.
    w.drive(b, DriveInput{.brake = 1}, 4);
    EXPECT_LT(b.speed(), 1.0f) << "brakes";
}

TEST(BoatController, TurnsBothWaysByItsRudder) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        // A new world for each direction, so the second turn does not start from the speed and
        // heading of the first.
        BoatWorld w;
        BoatController& b = w.boat();
        w.drive(b, DriveInput{.throttle = 1}, 3);
        Vec3 before = b.transform().forward();
        w.drive(b, DriveInput{.throttle = 1, .steer = steer}, 1.5);
        Vec3 after = b.transform().forward();
        // For level headings this is the sine of the angle turned: from +z to +x it is 1 * 1 - 0 *
        // 0 = 1, and 0.5 means 30 degrees. The sine falls again beyond 90 degrees, so a much
        // longer turn could fail the check.
        float cross = before.z * after.x - before.x * after.z; // positive: turned right
        EXPECT_GT(cross * steer, 0.5f);
        expectAfloatAndUpright(b, "in the turn");
    }
}

TEST(BoatController, StaysAfloatAndUprightWhenPushedByPads) {
    BoatWorld w;
    // The boost source is set on the class and not on this boat, so it outlives the world and has
    // to be cleared at the end of the test.
    kits::vehicles::VehicleController::setBoostSource([] { return 50000.0f; });
    BoatController& b = w.boat();
    w.drive(b, DriveInput{.throttle = 1}, 10);
    for (int pad = 0; pad < 3; ++pad) {
        b.Speedup();
        // The middle pad is crossed with the rudder over, where a push is more likely to tip the
        // boat.
        w.drive(b, DriveInput{.throttle = 1, .steer = pad == 1 ? 0.6f : 0.0f}, 0.3);
        expectAfloatAndUpright(b, "over a pad");
    }
    EXPECT_GT(b.speed(), 12.0f) << "three pads in a row push three times";
    float maxHeight = -1, minUp = 1;
    // Watches 4 more seconds with the last input still applied, keeping the worst height and tilt,
    // because a hop or roll may come after the push.
    for (int i = 0; i < 120; ++i) {
        w.host.runFrame(1.0 / 30.0);
        maxHeight = std::max(maxHeight, b.transform().position().y);
        minUp = std::min(minUp, b.transform().up().y);
    }
    EXPECT_LT(maxHeight, 0.25f);
    EXPECT_GT(minUp, 0.85f);
    kits::vehicles::VehicleController::setBoostSource(nullptr);
}

} // namespace
