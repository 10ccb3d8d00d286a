// The same scene and inputs give bit-identical poses: a scripted run of 500 steps hashes
// every body's pose.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;
using physicstest::PhysicsScene;

namespace {

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Pushes its body every few steps from fixedUpdate, the way the game drives vehicles.
struct Shover : Behaviour {
    float strength = 1.0f;
    int steps = 0;
    void fixedUpdate() override {
        if (++steps % 7 == 0)
            getComponent<Rigidbody>()->addForce({strength, 0, 0.5f * strength}, ForceMode::Impulse);
    }
};

std::uint64_t scriptedRun(float shove) {
    PhysicsScene s;
    s.ground();
    std::vector<Rigidbody*> bodies;
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 5 - layer; ++i) {
            Object& o = s.box("crate", {i * 1.05f + layer * 0.52f - 2.5f, 0.5f + layer * 1.01f, 0});
            bodies.push_back(o.getComponent<Rigidbody>());
        }
    Object& ball = s.ball("ball", {-8, 0.5f, 0.2f});
    ball.addComponent<Shover>().strength = shove;
    bodies.push_back(ball.getComponent<Rigidbody>());
    Object& pill = s.object("pill", {3, 4, 1});
    pill.addComponent<CapsuleCollider>();
    bodies.push_back(&pill.addComponent<Rigidbody>(RigidbodyDesc{.mass = 3}));
    s.step(500);
    std::uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        const Vec3 p = rb->position();
        const Quat q = rb->rotation();
        h = mix(h, &p, sizeof p);
        h = mix(h, &q, sizeof q);
    }
    return h;
}

// The hash of scriptedRun(3.0f), pinned so a change that moves every run alike (step order, contact
// order, a solver setting, the build's floating-point flags) is caught as well as one that makes two
// runs differ. When such a change is meant, run this test, check the poses still look right (the other
// physics tests), and paste the "actual" value it prints here in the same commit, saying why.
constexpr std::uint64_t kPinnedHash = 0xb261eff91f2c38b9ull;

TEST(DeterminismTest, TwoRunsOfTheSameSceneGiveBitIdenticalPoses) {
    const std::uint64_t first = scriptedRun(3.0f);
    EXPECT_EQ(scriptedRun(3.0f), first);
    EXPECT_EQ(first, kPinnedHash) << std::hex << "actual 0x" << first
                                  << ": the simulation moved; see kPinnedHash before updating it";
    EXPECT_NE(scriptedRun(3.0001f), first) << "the hash does see a small change in the inputs";
}

} // namespace
