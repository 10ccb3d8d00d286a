// The wheel set on a plain box chassis: springs, rays, drive and its life with the body.
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
#include "tests/support/TestHost.h"

using engine::Vec3;

namespace {

// Drops a sprung box chassis onto a wide static ground and checks where it settles, how it drives
// and what happens when its body or scene changes. SetUp builds the ground, and each test then
// calls chassis once, which also fills in body. Time has to be advanced before wheels are read or
// driven, since the springs need to settle first. Resting heights follow from the spring balance:
// wheel radius plus rest length, less the compression under gravity.
class WheelSetWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ground = &host.createObject("Ground");
        engine::BoxColliderDesc g;
        g.size = {200, 1, 200};
        // Lowers the shape instead of the object, so the top face is at y = 0 while the object
        // stays at the origin.
        g.centre = {0, -0.5f, 0};
        ground->addComponent<engine::BoxCollider>(g);
    }
    // A 1 x 0.2 x 2 box on four wheels, 10 kg, its springs' tops 0.3 m over the ground.
    engine::WheelSet& chassis(const engine::WheelTuning& tuning = {}) {
        engine::Object& o = host.createObject("Chassis");
        o.transform().setPosition({0, 0.3f, 0});
        engine::RigidbodyDesc d;
        d.mass = 10;
        body = &o.addComponent<engine::Rigidbody>(d);
        engine::BoxColliderDesc box;
        box.size = {1, 0.2f, 2};
        o.addComponent<engine::BoxCollider>(box);
        engine::WheelSet& set = o.addComponent<engine::WheelSet>(tuning);
        // The order fixes the wheel indices: 0 and 1 are front and rear at x = -0.5, 2 and 3 the
        // same at x = 0.5. So 0 and 2 are steered and on axle 0.
        for (float x : {-0.5f, 0.5f})
            for (float z : {0.8f, -0.8f}) {
                engine::WheelDesc w;
                w.connection = {x, 0, z};
                w.radius = 0.1f;
                // With the radius this makes 0.3 m, the height of the connections, so the wheels
                // begin just touching the ground with their springs uncompressed.
                w.restLength = 0.2f;
                w.steered = z > 0;
                w.axle = z > 0 ? 0 : 1;
                set.addWheel(w);
            }
        return set;
    }
    testsupport::TestHost host;
    engine::Object* ground = nullptr;
    engine::Rigidbody* body = nullptr;
};

} // namespace

TEST_F(WheelSetWorld, SpringsHoldTheBodyAtTheirStaticCompression) {
    engine::WheelTuning t;
    t.suspensionStiffness = 50;
    engine::WheelSet& set = chassis(t);
    host.advanceSeconds(3);
    // Four springs of 50 per kilogram carry 1 g at 9.81 / 200 m each.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(set.isGrounded(i));
        EXPECT_NEAR(set.suspensionLength(i), 0.2f - 9.81f / 200, 0.003f);
    }
    // About 0.049 m of compression leaves the springs 0.151 m long, which puts the body at 0.251
    // m.
    EXPECT_NEAR(body->position().y, 0.1f + 0.2f - 9.81f / 200, 0.005f);
    EXPECT_LT(glm::length(body->velocity()), 0.01f) << "at rest, not trembling";
    EXPECT_LT(glm::length(body->angularVelocity()), 0.01f);
}

TEST_F(WheelSetWorld, WheelsStandOnTheGroundLayersOnlyAndLookThroughTriggers) {
    engine::Object& zone = host.createObject("Zone");
    engine::BoxColliderDesc z;
    z.size = {4, 1, 4};
    z.isTrigger = true;
    zone.addComponent<engine::BoxCollider>(z);
    engine::WheelSet& set = chassis();
    host.advanceSeconds(2);
    EXPECT_EQ(set.groundedCount(), 4);
    // The default tuning settles at 9.81 / 160, about 0.061 m of compression, which matches a
    // stiffness of 40 on each of four wheels.
    EXPECT_NEAR(set.suspensionLength(0), 0.2f - 9.81f / 160, 0.003f) << "on the ground, not on the trigger";

    ground->setLayer(8);
    // Only the wheels' rays stop seeing layer 8. The chassis box still collides with the ground,
    // so the body drops onto it and rests about 0.1 m up, half the box's height.
    set.setGroundLayers(engine::Layers::everything & ~engine::Layers::bit(8));
    host.advanceSeconds(1);
    EXPECT_EQ(set.groundedCount(), 0);
    EXPECT_LT(body->position().y, 0.15f) << "down on its belly";
}

TEST_F(WheelSetWorld, EngineForcePushesAndSteeringTurns) {
    engine::WheelSet& set = chassis();
    // Lets the springs settle, so the wheels are on the ground when the force starts. Then 20 N on
    // 10 kg gives 2 m/s² and, after one second, about 2 m/s.
    host.advanceSeconds(1);
    for (int i = 0; i < 4; ++i) set.setEngineForce(i, 5); // 20 N on 10 kg
    host.advanceSeconds(1);
    EXPECT_NEAR(body->velocity().z, 2.0f, 0.2f);
    EXPECT_GT(set.spin(0), 0.0f);
    for (int i = 0; i < 4; ++i)
        if (set.wheel(i).steered) set.setSteering(i, 20);
    host.advanceSeconds(1);
    EXPECT_GT(body->angularVelocity().y, 0.3f) << "steering right turns it clockwise seen from above";
}

TEST_F(WheelSetWorld, FrozenOrRebuiltBodies) {
    engine::WheelSet& set = chassis();
    host.advanceSeconds(1);
    body->setKinematic(true);
    // Read after the switch to kinematic, so any step driven from here on would show as a
    // difference.
    const auto steps = set.stepsDriven();
    host.advanceSeconds(1);
    EXPECT_EQ(set.stepsDriven(), steps) << "a kinematic body is not pushed";
    body->setKinematic(false);
    // A body switched off and on is a new Bullet body: the wheels find it again.
    body->setEnabled(false);
    body->setEnabled(true);
    host.advanceSeconds(1);
    EXPECT_GT(set.stepsDriven(), steps);
    EXPECT_EQ(set.groundedCount(), 4);
    EXPECT_NEAR(set.suspensionLength(0), 0.2f - 9.81f / 160, 0.003f);
}

TEST_F(WheelSetWorld, AVehicleKeptAcrossASceneLoadStandsOnTheNewScenesGround) {
    // This only registers how to build the scene; its ground has its top at -2.5 + 0.5 = -2.
    host.scenes().registry().add("Next", 1, [](engine::Host& h) {
        engine::Object& g = h.createObject("Next Ground");
        engine::BoxColliderDesc d;
        d.size = {200, 1, 200};
        d.centre = {0, -2.5f, 0};
        g.addComponent<engine::BoxCollider>(d);
    });
    engine::WheelSet& set = chassis();
    // Keeps the chassis through the load, so set and body can still be used afterwards. The old
    // ground isn't marked this way.
    set.object().dontDestroyOnLoad();
    host.advanceSeconds(1);
    host.scenes().loadScene("Next");
    host.advanceSeconds(3);
    EXPECT_EQ(set.groundedCount(), 4);
    // Works out at about -1.76: the new top at -2, plus 0.3 m of wheel and spring, less 0.061 m of
    // compression.
    EXPECT_NEAR(body->position().y, -2 + 0.1f + 0.2f - 9.81f / 160, 0.01f) << "on its wheels, 2 m lower";
}
