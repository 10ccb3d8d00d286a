// Explosion pushes: nothing beyond the radius, stronger nearer the centre, lifted by the
// upward modifier.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

// The velocity a resting 1 kg ball at `distance` metres along x gets from one explosion impulse.
Vec3 push(float distance, float radius, float upwardsModifier) {
    PhysicsScene s;
    Object& o = s.ball("ball", {distance, 0, 0}, 0.5f, {.useGravity = false});
    auto& rb = *o.getComponent<Rigidbody>();
    rb.addExplosionForce(10.0f, {0, 0, 0}, radius, upwardsModifier, ForceMode::Impulse);
    return rb.velocity();
}

TEST(ExplosionTest, PushFallsOffLinearlyToNothingAtTheRadius) {
    struct Case {
        float distance;
        float expectedSpeed;
    };
    const Case cases[] = {
        {2.0f, 10.0f * 0.8f}, {5.0f, 10.0f * 0.5f}, {8.0f, 10.0f * 0.2f}, {10.5f, 0.0f}, {30.0f, 0.0f}};
    for (const Case& c : cases) {
        const Vec3 v = push(c.distance, 10.0f, 0.0f);
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-4f) << "at " << c.distance << " m";
        if (c.expectedSpeed > 0) {
            EXPECT_NEAR(v.y, 0.0f, 1e-5f) << "straight away from the centre";
        }
    }
    EXPECT_EQ(glm::length(push(2.0f, 0.0f, 0.0f)), 0.0f) << "no radius, no push";
}

TEST(ExplosionTest, UpwardModifierLiftsThePushWithoutChangingItsStrength) {
    const Vec3 flat = push(5.0f, 10.0f, 0.0f);
    const Vec3 lifted = push(5.0f, 10.0f, 5.0f);
    EXPECT_GT(lifted.y, 0.0f);
    EXPECT_NEAR(lifted.y / lifted.x, 1.0f, 1e-4f) << "as if the centre were 5 m lower: 45 degrees up";
    EXPECT_NEAR(glm::length(lifted), glm::length(flat), 1e-4f);
}

} // namespace
