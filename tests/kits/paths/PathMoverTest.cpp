// The spline path and the mover that follows it, in a headless host.
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/paths/PathMover.h"
#include "tests/support/TestHost.h"

using engine::Vec3;
using kits::paths::PathEndMode;
using kits::paths::PathMover;
using kits::paths::SplinePath;

namespace {

float distanceTo(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

class PathWorld : public ::testing::Test {
protected:
    PathMover& mover(SplinePath path, float speed, PathEndMode mode) {
        engine::Object& o = host.createObject("DummyEnemy");
        PathMover& m = o.addComponent<PathMover>(std::move(path));
        m.speed = speed;
        m.mode = mode;
        return m;
    }
    Vec3 at(const PathMover& m) const { return m.object().transform().position(); }
    testsupport::TestHost host;
};

const SplinePath straight({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});

} // namespace

TEST(SplinePath, PassesThroughItsPointsAndMeasuresItsLength) {
    EXPECT_NEAR(straight.length(), 10.0f, 1e-3f);
    EXPECT_LT(distanceTo(straight.pointAt(2.5f), {2.5f, 0, 0}), 1e-3f);
    EXPECT_LT(distanceTo(straight.pointAt(-3), {0, 0, 0}), 1e-4f) << "open paths clamp";
    EXPECT_LT(distanceTo(straight.pointAt(99), {10, 0, 0}), 1e-4f);

    const SplinePath square({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    // A rounded square: about its sides' length (the curve bulges a little past the corners),
    // longer than the circle inside them.
    EXPECT_LT(square.length(), 18.0f);
    EXPECT_GT(square.length(), 3.14159f * 4.0f);
    EXPECT_LT(distanceTo(square.pointAt(square.length() + 1), square.pointAt(1)), 1e-3f) << "closed paths wrap";
    for (int i = 1; i <= 4; ++i) {
        // Every control point lies on the curve.
        float best = 1e9f;
        for (float d = 0; d < square.length(); d += 0.01f) best = std::min(best, distanceTo(square.pointAt(d), square.points()[static_cast<std::size_t>(i % 4)]));
        EXPECT_LT(best, 0.02f);
    }
    EXPECT_LT(distanceTo(square.tangentAt(0), {0.707f, 0, -0.707f}), 0.05f) << "rounding the corner at the first point";
}

TEST_F(PathWorld, GoesAtAnEvenSpeedAlongACurve) {
    PathMover& m = mover(SplinePath({{0, 0, 0}, {3, 0, 6}, {-2, 0, 9}, {1, 0, 14}, {8, 0, 12}}), 3, PathEndMode::Once);
    host.advanceFrames(1);
    float lo = 1e9f, hi = 0;
    Vec3 last = at(m);
    for (int i = 0; i < 120; ++i) {
        host.advanceFrames(1);
        const float step = distanceTo(at(m), last);
        last = at(m);
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    EXPECT_NEAR(hi, 3.0f / 60, 0.003f);
    EXPECT_NEAR(lo, 3.0f / 60, 0.003f);
    EXPECT_NEAR(m.distance(), 3.0f * 121 / 60, 0.05f);
}

struct EndCase {
    const char* name;
    PathEndMode mode;
    float seconds;
    Vec3 expected;
    int direction;
};

class PathEnds : public PathWorld, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEnds, AtChosenTimes) {
    // 2 m/s along a 10 m line.
    PathMover& m = mover(straight, 2, GetParam().mode);
    host.advanceSeconds(GetParam().seconds);
    EXPECT_LT(distanceTo(at(m), GetParam().expected), 0.05f);
    EXPECT_EQ(m.direction(), GetParam().direction);
    // Facing the way it goes.
    EXPECT_LT(distanceTo(m.object().transform().forward(), Vec3{static_cast<float>(GetParam().direction), 0, 0}), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PathEnds,
                         ::testing::Values(EndCase{"Start", PathEndMode::Loop, 1, {2, 0, 0}, 1},
                                           EndCase{"LoopWrapsToTheStart", PathEndMode::Loop, 6, {2, 0, 0}, 1},
                                           EndCase{"PingPongComesBack", PathEndMode::PingPong, 6, {8, 0, 0}, -1},
                                           EndCase{"PingPongGoesOutAgain", PathEndMode::PingPong, 11, {2, 0, 0}, 1},
                                           EndCase{"OnceStopsAtTheEnd", PathEndMode::Once, 8, {10, 0, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathWorld, PauseZeroHoldsUntilResumed) {
    PathMover& m = mover(straight, 2, PathEndMode::Loop);
    host.advanceSeconds(1);
    m.Pause(0);
    const Vec3 held = at(m);
    host.advanceSeconds(5);
    EXPECT_LT(distanceTo(at(m), held), 1e-5f);
    EXPECT_TRUE(m.isPaused());
    m.Resume();
    host.advanceSeconds(1);
    EXPECT_NEAR(at(m).x, held.x + 2, 0.05f);
}

TEST_F(PathWorld, TimedPauseResumesByItself) {
    PathMover& m = mover(straight, 2, PathEndMode::Loop);
    host.advanceSeconds(1);
    m.Pause(1.5f);
    const Vec3 held = at(m);
    host.advanceSeconds(1);
    EXPECT_LT(distanceTo(at(m), held), 1e-5f);
    host.advanceSeconds(1.5);
    EXPECT_FALSE(m.isPaused());
    EXPECT_NEAR(at(m).x, held.x + 2, 0.05f) << "moving again for the last second";
}

TEST_F(PathWorld, MovesAKinematicBodyThroughPhysicsAndPushesWhatItMeets) {
    PathMover& m = mover(straight, 2, PathEndMode::Once);
    engine::RigidbodyDesc kinematic;
    kinematic.isKinematic = true;
    m.object().addComponent<engine::Rigidbody>(kinematic);
    m.object().addComponent<engine::BoxCollider>();
    engine::Object& crate = host.createObject("Crate");
    crate.transform().setPosition({4, 0, 0});
    crate.addComponent<engine::Rigidbody>();
    crate.addComponent<engine::BoxCollider>();
    engine::Physics& physics = host.service<engine::Physics>();
    physics.setGravity({0, 0, 0});
    host.advanceSeconds(2.5);
    EXPECT_GT(m.object().getComponent<engine::Rigidbody>()->position().x, 4.5f);
    EXPECT_GT(crate.transform().position().x, 5.0f) << "the crate was shoved, not passed through";
    EXPECT_GT(crate.getComponent<engine::Rigidbody>()->velocity().x, 0.5f);
}
