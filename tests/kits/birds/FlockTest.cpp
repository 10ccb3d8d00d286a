// The bird flock: spawned by its controller, kept in its box, above the ground and apart,
// landing on perches, scattering from the player, and the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "kits/birds/LivingBirdsController.h"
#include "tests/support/TestHost.h"

using namespace engine;
using namespace kits::birds;
using testsupport::TestHost;

namespace {

struct FlockTest : ::testing::Test {
    TestHost host;
    LivingBirdsController& flock(FlockSettings settings, bool firstFrame = true) {
        Object& o = host.createObject(LivingBirdsController::objectName);
        auto& c = o.addComponent<LivingBirdsController>(std::move(settings));
        if (firstFrame) host.advanceFrames(1);
        return c;
    }
    static float closestPair(const LivingBirdsController& c) {
        float best = std::numeric_limits<float>::max();
        const auto& p = c.positions();
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = i + 1; j < p.size(); ++j)
                if (c.birds()[i].state == BirdState::flying && c.birds()[j].state == BirdState::flying)
                    best = std::min(best, glm::length(p[i] - p[j]));
        return best;
    }
};

TEST_F(FlockTest, SpawnsItsFlockAsChildrenThatGoWithTheController) {
    LivingBirdsController& c = flock({.flockSize = 12});
    EXPECT_EQ(c.birds().size(), 12u);
    EXPECT_EQ(c.object().transform().childCount(), 12);
    for (const Bird& b : c.birds()) {
        ASSERT_TRUE(b.body);
        EXPECT_TRUE(b.leftWing && b.rightWing);
    }
    Ref<Object> someBird = c.birds()[3].body;
    host.destroy(c.object());
    host.advanceFrames(1);
    EXPECT_FALSE(someBird);

    LivingBirdsController& none = flock({.flockSize = 0});
    host.advanceSeconds(1);
    EXPECT_TRUE(none.birds().empty());
}

TEST_F(FlockTest, BirdsStayInTheirBoxAboveTheGroundApartAndWithinTheirSpeeds) {
    // The box reaches below the ground: the ground wins.
    FlockSettings s{.flockSize = 50, .areaCentre = {0, 2, 0}, .areaSize = {20, 10, 20}, .groundHeight = 0,
                    .groundClearance = 0.5f, .separationDistance = 1.2f, .seed = 5};
    LivingBirdsController& c = flock(s);
    host.advanceSeconds(1);
    float closest = std::numeric_limits<float>::max();
    float lowest = std::numeric_limits<float>::max();
    bool inside = true;
    for (int frame = 0; frame < 600; ++frame) {
        host.advanceFrames(1);
        closest = std::min(closest, closestPair(c));
        for (std::size_t i = 0; i < c.positions().size(); ++i) {
            const Vec3 p = c.positions()[i];
            lowest = std::min(lowest, p.y);
            inside = inside && std::abs(p.x) <= 10.001f && std::abs(p.z) <= 10.001f && p.y <= 7.001f;
            EXPECT_EQ(c.birds()[i].body->transform().position(), p);
            const float speed = glm::length(c.birds()[i].velocity);
            ASSERT_GE(speed, s.minSpeed - 1e-3f);
            ASSERT_LE(speed, s.maxSpeed + 1e-3f);
        }
    }
    EXPECT_TRUE(inside);
    EXPECT_GE(lowest, 0.5f - 1e-4f) << "no bird goes through the ground";
    EXPECT_GT(closest, 0.8f * s.separationDistance);
}

TEST_F(FlockTest, NeighboursComeToFlyAlike) {
    auto alignment = [](const LivingBirdsController& c) {
        Vec3 sum{0, 0, 0};
        for (const Bird& b : c.birds()) sum += glm::normalize(b.velocity);
        return glm::length(sum) / static_cast<float>(c.birds().size());
    };
    LivingBirdsController& c =
        flock({.flockSize = 30, .areaSize = {60, 10, 60}, .neighbourRadius = 6, .alignmentWeight = 2, .seed = 9});
    const float before = alignment(c);
    host.advanceSeconds(8);
    EXPECT_GT(alignment(c), before + 0.2f);
}

TEST_F(FlockTest, BirdsLandOnFreeSpotsRestWithFoldedWingsAndTakeOffAgain) {
    std::vector<Ref<Object>> spots;
    for (int i = 0; i < 3; ++i) {
        Object& post = host.createObject("Post" + std::to_string(i));
        post.transform().setPosition({static_cast<float>(i) * 3 - 3, 1.5f, 4});
        spots.push_back(post.ref());
    }
    LivingBirdsController& c = flock({.flockSize = 10, .areaSize = {16, 6, 16}, .landingSpots = spots,
                                      .landingChancePerSecond = 3, .minPerchSeconds = 2, .maxPerchSeconds = 2.5f,
                                      .seed = 4});
    int mostPerched = 0;
    bool tookOff = false;
    std::vector<int> perchedBefore(c.birds().size(), 0);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        host.advanceFrames(1);
        int perched = 0;
        std::vector<int> onSpot(spots.size(), 0);
        for (std::size_t i = 0; i < c.birds().size(); ++i) {
            const Bird& b = c.birds()[i];
            if (b.state != BirdState::perched) {
                if (perchedBefore[i]) tookOff = true;
                perchedBefore[i] = 0;
                continue;
            }
            perchedBefore[i] = 1;
            ++perched;
            ++onSpot[static_cast<std::size_t>(b.spot)];
            EXPECT_EQ(c.positions()[i], spots[static_cast<std::size_t>(b.spot)]->transform().position());
            EXPECT_LT(math::angle(b.leftWing->transform().localRotation(), math::identity), 1e-3f) << "wings folded";
        }
        for (int n : onSpot) ASSERT_LE(n, 1) << "one bird a spot";
        mostPerched = std::max(mostPerched, perched);
    }
    EXPECT_GE(mostPerched, 2);
    EXPECT_TRUE(tookOff);
}

TEST_F(FlockTest, BirdsScatterFromThePlayerThatComesClose) {
    Object& post = host.createObject("Post");
    post.transform().setPosition({0, 1, 0});
    LivingBirdsController& c = flock({.flockSize = 1, .areaSize = {30, 8, 30}, .landingSpots = {post.ref()},
                                      .landingChancePerSecond = 1000, .minPerchSeconds = 100,
                                      .maxPerchSeconds = 100, .scareDistance = 5, .seed = 2});
    ASSERT_TRUE(host.advanceUntil([&] { return c.birds()[0].state == BirdState::perched; }, 20));
    Object& car = host.createObject("Car");
    car.transform().setPosition({0, 0, 20});
    host.advanceSeconds(1);
    EXPECT_EQ(c.birds()[0].state, BirdState::perched) << "a far car scares nobody";
    car.setTag("Player");
    host.advanceSeconds(1);
    EXPECT_EQ(c.birds()[0].state, BirdState::perched) << "still far";
    car.transform().setPosition({2, 0, 2});
    host.advanceFrames(1);
    EXPECT_NE(c.birds()[0].state, BirdState::perched);
    const float near = glm::length(c.positions()[0] - car.transform().position());
    host.advanceSeconds(0.5);
    EXPECT_GT(glm::length(c.positions()[0] - car.transform().position()), near + 1) << "it flies away";
}

TEST_F(FlockTest, ContradictorySettingsStillFlyInsideTheBox) {
    LivingBirdsController& c = flock({.flockSize = 10, .areaCentre = {0, 5, 0}, .areaSize = {-8, -4, -8},
                                      .minSpeed = 5, .maxSpeed = 2, .neighbourRadius = 0, .seed = 3});
    host.advanceSeconds(3);
    for (std::size_t i = 0; i < c.birds().size(); ++i) {
        EXPECT_NEAR(glm::length(c.birds()[i].velocity), 5, 1e-3f) << "the top speed rose to the lowest";
        const Vec3 p = c.positions()[i];
        EXPECT_LE(std::abs(p.x), 4.001f);
        EXPECT_LE(std::abs(p.y - 5), 2.001f);
    }
}

TEST_F(FlockTest, TheSameSeedFliesTheSameFlockAndPauseFreezesIt) {
    const FlockSettings s{.flockSize = 15, .seed = 77};
    LivingBirdsController& a = flock(s, false);
    LivingBirdsController& b = flock(s, false);
    FlockSettings other = s;
    other.seed = 78;
    LivingBirdsController& c = flock(other, false);
    host.advanceSeconds(3);
    EXPECT_EQ(a.positions(), b.positions());
    EXPECT_NE(a.positions(), c.positions());
    host.time().setTimeScale(0);
    const auto frozen = a.positions();
    host.advanceSeconds(1);
    EXPECT_EQ(a.positions(), frozen);
}

} // namespace
