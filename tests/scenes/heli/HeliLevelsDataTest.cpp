// The helicopter levels' tables hold together: the flight line starts at the spawn point and ends
// in the goal, every ring and checkpoint hangs on it between the floor and the level's ceiling,
// nothing solid stands on it, a new helicopter starts out of every turret's reach, and the
// courses grow harder level by level.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "scenes/heli/CombatPrefabs.h"
#include "tests/scenes/heli/HeliSceneKit.h"

using namespace engine;
using scenes::levels::HeliLevel;

namespace {

float distanceToRoute(const std::vector<Vec3>& route, const Vec3& p) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 a = route[i], b = route[i + 1];
        const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + t * (b - a))));
    }
    return best;
}

// The highest hover at full engine: the level's lift limit less 9.8.
float ceilingOf(int level) {
    switch (level) {
    case 2:
        return 16.6f - 9.8f;
    case 5:
        return 16.3f - 9.8f;
    case 8:
        return 25.0f - 9.8f;
    case 11:
        return 16.0f - 9.8f;
    }
    return 0;
}

TEST(HeliLevelsDataTest, EverythingOfACourseHangsOnItsLineBelowTheCeiling) {
    for (const HeliLevel& level : scenes::levels::heliLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_LT(glm::distance(level.route.front(), level.start.position), 0.01f);
        // Where the start lift (13, or 23 in level 8) hovers at full engine.
        EXPECT_NEAR(level.start.position.y, (level.level == 8 ? 23.0f : 13.0f) - 9.8f, 0.01f);
        for (const Vec3& ring : level.rings)
            EXPECT_LT(distanceToRoute(level.route, ring), 0.6f) << "ring";
        for (const Vec3& cp : level.checkpoints)
            EXPECT_LT(distanceToRoute(level.route, cp), 0.6f) << "checkpoint";
        for (const Vec3& p : level.route) {
            EXPECT_LE(p.y, ceilingOf(level.level) - 0.5f) << "reachable below the ceiling";
            // Flying on sits a metre below the hover, and a late hand on C takes another metre
            // or so: the line leaves that much over the last metre, where steering stops.
            if (&p != &level.route.front()) {
                EXPECT_GE(p.y, 4.0f) << "clear of the floor";
            }
        }
        const Vec3 end = level.route.back(), lo = level.goal.centre - 0.5f * level.goal.size,
                   hi = level.goal.centre + 0.5f * level.goal.size;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(end, lo)) && glm::all(glm::lessThanEqual(end, hi)))
            << "the line ends in the goal";
        EXPECT_GE(level.rings.size(), 2u);
        EXPECT_GE(level.checkpoints.size(), 2u);
        for (const auto& turret : level.turrets)
            EXPECT_GE(glm::distance(turret.position, level.start.position), turret.range)
                << "a new helicopter starts out of reach of the turret at (" << turret.position.x << ", "
                << turret.position.z << ")";
    }
}

TEST(HeliLevelsDataTest, TheCoursesGrowHarderLevelByLevel) {
    const auto& levels = scenes::levels::heliLevels();
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].level));
        EXPECT_GT(levels[i].level, levels[i - 1].level);
        EXPECT_GT(levels[i].turrets.size(), levels[i - 1].turrets.size());
        EXPECT_GE(levels[i].rings.size(), levels[i - 1].rings.size());
    }
}

TEST(HeliLevelsDataTest, NothingSolidStandsOnAFlightLine) {
    for (const HeliLevel& level : scenes::levels::heliLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        testsupport::GameTestHost host;
        scenetest::openHeliLevel(host, level.level);
        Physics& physics = host.service<Physics>();
        const Object& heli = scenetest::helicopter(host)->object();
        ASSERT_FALSE(physics.overlapSphere(heli.transform().position(), 0.5f).empty())
            << "the query sees the helicopter";
        for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
            const Vec3 a = level.route[i], b = level.route[i + 1];
            const int steps = static_cast<int>(glm::length(b - a) / 0.5f) + 1;
            for (int k = 0; k <= steps; ++k) {
                const Vec3 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
                // The helicopter's half size with its rotor.
                for (Collider* c : physics.overlapSphere(at, 1.8f)) {
                    Object& o = c->object();
                    if (c->isTrigger() || &o.transform().root() == &heli.transform() ||
                        o.compareTag(scenes::kProjectileTag))
                        continue;
                    ADD_FAILURE() << o.name() << " stands on the line at (" << at.x << ", " << at.y << ", "
                                  << at.z << ")";
                }
            }
        }
    }
}

} // namespace
