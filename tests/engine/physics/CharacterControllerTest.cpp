// The character controller's collide-and-slide: walls stop and guide it, ground holds it,
// steps and gentle slopes are climbed, steep ones are not, and the world notices it.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// Sets up a scene with a ground and one controller, then walks it into obstacles and checks where
// it ends up. walk() turns a velocity into one move() and one physics step per frame; block() adds
// box obstacles without a body. Members are initialised from top to bottom, so the scene must come
// first and the controller after its object. The capsule is 2 m tall with its centre 1 m up, which
// puts the object's position at the feet.
struct Walker {
    PhysicsScene s;
    Object& ground = s.ground();
    Object& body = s.object("walker", {0, 0.05f, 0});
    CharacterController& cc = body.addComponent<CharacterController>(
        CharacterControllerDesc{.centre = {0, 1, 0}, .height = 2, .radius = 0.5f, .stepOffset = 0.3f});
    // Walks for `frames` frames of 0.02 s at `velocity`, with gravity's fall each frame.
    void walk(const Vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The fall is a steady 5 m/s, not an accelerating one. Its 0.1 m a frame keeps
            // pressing the walker down, so it stays grounded on level floor.
            cc.move((velocity + Vec3{0, -5, 0}) * 0.02f);
            s.step();
        }
    }
    Object& block(const std::string& name, const Vec3& centre, const Vec3& size,
                  const Quat& rotation = math::identity) {
        Object& o = s.object(name, centre);
        o.transform().setRotation(rotation);
        o.addComponent<BoxCollider>(BoxColliderDesc{.size = size});
        return o;
    }
};

TEST(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Walker w;
    w.block("wall", {2.5f, 1, 0}, {1, 2, 40}); // its face at x = 2
    // Unhindered, these 50 frames would cover 3 m along both x and z. The wall cuts x short at
    // about 1.5, while z should keep nearly all of its 3 m.
    w.walk({3, 0, 3}, 50);
    const Vec3 p = w.body.transform().position();
    EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.03f) << "against the wall, a radius and a skin away";
    EXPECT_GT(p.z, 2.5f) << "the sideways part of the walk carried on along the wall";
    EXPECT_TRUE(hasFlag(w.cc.collisionFlags(), CollisionFlags::Sides));
    // Straight into the wall: nothing moves.
    const Vec3 before = w.body.transform().position();
    w.walk({3, 0, 0}, 20);
    EXPECT_NEAR(w.body.transform().position().x, before.x, 1e-3f);
    EXPECT_NEAR(w.body.transform().position().z, before.z, 1e-3f);
    EXPECT_TRUE(w.cc.isGrounded());
}

TEST(CharacterControllerTest, LandsOnTheGroundAndKnowsWhenItIsGrounded) {
    Walker w;
    w.body.transform().setPosition({0, 3, 0});
    // A move of 0.1 m from 3 m up touches nothing, so the controller must not report ground yet.
    w.cc.move({0, -0.1f, 0});
    EXPECT_FALSE(w.cc.isGrounded());
    // Fifty frames at 0.1 m allow a fall of 5 m, more than the 2.9 m that are left.
    w.walk({0, 0, 0}, 50);
    EXPECT_TRUE(w.cc.isGrounded());
    EXPECT_NEAR(w.body.transform().position().y, 0.0f, 0.03f) << "its feet on the ground";
    EXPECT_TRUE(hasFlag(w.cc.move({0, -0.1f, 0}), CollisionFlags::Below));
    EXPECT_NEAR(w.cc.velocity().y, 0.0f, 1.5f) << "it did not move through the ground";
}

TEST(CharacterControllerTest, ClimbsStepsAndGentleSlopesButNotTallStepsOrSteepSlopes) {
    struct Case {
        const char* name;
        std::function<void(Walker&)> build;
        bool passes;
        float slopeLimit = 45.0f;
    };
    const Case cases[] = {
        {"a 20 cm step",
         [](Walker& w) {
             // The top is at 0.2 m, below the stepOffset of 0.3; the next case's top at 0.5 m is
             // above it.
             w.block("step", {3.5f, 0.1f, 0}, {3, 0.2f, 10});
         },
         true},
        {"a 50 cm step",
         [](Walker& w) {
             w.block("step", {3.5f, 0.25f, 0}, {3, 0.5f, 10});
         },
         false},
        {"a 20 degree ramp",
         [](Walker& w) {
             // Turning the box about +z raises its far end, so the slope climbs along +x, the way
             // the walker goes.
             w.block("ramp", {4, 0, 0}, {6, 1, 10}, math::euler(0, 0, 20));
         },
         true},
        {"a 60 degree ramp",
         [](Walker& w) {
             w.block("ramp", {4, 0, 0}, {6, 1, 10}, math::euler(0, 0, 60));
         },
         false},
        {"a 60 degree ramp within a 70 degree slope limit",
         [](Walker& w) {
             w.block("ramp", {4, 0, 0}, {6, 1, 10}, math::euler(0, 0, 60));
         },
         true, 70.0f},
    };
    for (const Case& c : cases) {
        Walker w;
        w.cc.setSlopeLimit(c.slopeLimit);
        c.build(w);
        w.walk({3, 0, 0}, 60);
        // Walking 3.6 m towards it from its foot (2.5 m away) ends up on top or stays below.
        const Vec3 p = w.body.transform().position();
        // The limit of 0.15 m lies above the walker's starting height of 0.05 and below the lowest
        // top to be climbed, 0.2.
        EXPECT_EQ(p.y > 0.15f, c.passes) << c.name << " at " << p.x << ", " << p.y;
    }
}

TEST(CharacterControllerTest, IsBlockedByBodiesSeenByRaysAndNoticedByTriggers) {
    Walker w;
    Object& crate = w.s.box("crate", {2.5f, 0.5f, 0}, {.mass = 100});
    Object& zone = w.s.trigger("zone", {-3, 1, 0}, {1, 2, 1});
    w.s.listen(zone, "zone");
    // Forty frames would cover 2.4 m, but the crate's near face is at x = 2, which leaves only 1.5
    // m for a capsule of radius 0.5.
    w.walk({3, 0, 0}, 40);
    EXPECT_LT(w.body.transform().position().x, 2.0f - 0.5f + 0.05f) << "the crate stops the walker";
    // The ray runs along z at the walker's x and half its height, straight through the middle of
    // the capsule.
    auto hit = w.s.physics.raycast({w.body.transform().position().x, 1, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &w.cc);
    // Walking back 3.6 m from about x = 1.5 ends near -2.1. With its radius the capsule reaches
    // -2.6, just past the zone's edge at -2.5.
    w.walk({-3, 0, 0}, 60);
    EXPECT_EQ(w.s.count("zone:triggerEnter:walker"), 1u);
    (void)crate;
}

TEST(CharacterControllerTest, WithoutAPlaceInTheWorldItMovesFreely) {
    Walker w;
    w.cc.setEnabled(false);
    w.cc.move({0, -5, 0});
    // The full 5 m is applied from the starting height of 0.05, straight through the ground.
    EXPECT_NEAR(w.body.transform().position().y, -4.95f, 1e-5f);
    EXPECT_EQ(w.cc.collisionFlags(), CollisionFlags::None);
}

} // namespace
