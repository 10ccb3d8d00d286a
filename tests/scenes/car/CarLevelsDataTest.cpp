// The car levels' tables hold together: everything a course offers lies on its course line, the
// line starts at the start marker and ends in the goal, and nothing solid of the level or its
// place stands on the line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/car/CarLevelBuilder.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using scenes::levels::CarLevel;

namespace {

// Checks the car levels' tables against their own course lines, then walks those lines through the
// built scenes in search of solids. The shared measure is the shortest flat distance from a point
// to the open chain of route points; heights are dropped and the last point is not joined to the
// first. The first test reads tables alone and needs no host. The second opens a new host per
// level and samples the line with physics sphere queries, so it also sees what the builder placed.
float groundDistanceToRoute(const std::vector<Vec3>& route, Vec3 p) {
    float best = 1e9f;
    p.y = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 a{route[i].x, 0, route[i].z}, b{route[i + 1].x, 0, route[i + 1].z};
        // The clamp keeps the nearest point on the segment. From (0,0) to (0,10), the point (3,14)
        // gives t = 1.4, cut to 1, and a distance of 5. Neighbouring route points must differ on
        // the ground, or the division is by zero.
        const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + t * (b - a))));
    }
    return best;
}

TEST(CarLevelsDataTest, EverythingOfACourseLiesOnItsLine) {
    for (const CarLevel& level : scenes::levels::carLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_LT(groundDistanceToRoute(level.route, level.start.position), 0.01f);
        for (const Vec3& ring : level.rings) EXPECT_LT(groundDistanceToRoute(level.route, ring), 0.6f) << "ring";
        for (const Vec3& cp : level.checkpoints) EXPECT_LT(groundDistanceToRoute(level.route, cp), 0.6f) << "checkpoint";
        for (const auto& pad : level.pads) {
            EXPECT_LT(groundDistanceToRoute(level.route, pad.position), 0.6f) << "pad";
            // Adding 540 turns "equal" into 180 and keeps the wrap far from it: a difference of 0
            // gives 180, and -359, really one degree, gives 181.
            EXPECT_NEAR(std::fmod(pad.yaw - scenes::levels::routeYaw(level.route, pad.position) + 540.0f, 360.0f),
                        180.0f, 2.0f)
                << "a pad's arrows point the way";
        }
        for (const auto& ramp : level.ramps) EXPECT_LT(groundDistanceToRoute(level.route, ramp.position), 0.6f) << "ramp";
        // The goal's size is a full extent, so half goes to either side of the centre. Height is
        // not compared.
        const Vec3 end = level.route.back(), lo = level.goal.centre - 0.5f * level.goal.size,
                   hi = level.goal.centre + 0.5f * level.goal.size;
        EXPECT_TRUE(end.x >= lo.x && end.x <= hi.x && end.z >= lo.z && end.z <= hi.z) << "the line ends in the goal";
        EXPECT_GE(level.rings.size(), 2u);
        EXPECT_GE(level.checkpoints.size(), 2u);
    }
}

TEST(CarLevelsDataTest, NothingSolidStandsOnACourseLine) {
    for (const CarLevel& level : scenes::levels::carLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        testsupport::GameTestHost host;
        scenetest::openCarLevel(host, level.level);
        Physics& physics = host.service<Physics>();
        const Object& car = scenetest::playerCar(host);
        // Without this, a query that found nothing at all would pass the whole walk below.
        ASSERT_FALSE(physics.overlapSphere(car.transform().position(), 0.5f).empty()) << "the query sees the car";
        for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
            const Vec3 a = level.route[i], b = level.route[i + 1];
            // The extra step avoids a division by zero and keeps samples under half a metre apart:
            // 3 m gives 7 steps, about 0.43 m each.
            const int steps = static_cast<int>(glm::length(b - a) / 0.5f) + 1;
            for (int k = 0; k <= steps; ++k) {
                // Lifted by 0.9 with a radius of 0.6, the sphere's lowest point is 0.3 m above the
                // line, so flat ground at the line's height is not reported.
                const Vec3 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)) + Vec3{0, 0.9f, 0};
                for (Collider* c : physics.overlapSphere(at, 0.6f)) {
                    const Object& o = c->object();
                    const Transform* holder = o.transform().parent();
                    // The name tested is the parent's, and only as a prefix, so numbered ramps
                    // match too.
                    const bool ramp = holder && holder->object().name().rfind("Ramp", 0) == 0;
                    // The race's opponents line up on the course; they drive away at the start.
                    const bool racer = o.getComponentInParent<kits::vehicles::VehicleController>() != nullptr;
                    if (&o == &car || o.compareTag("DummyEnemy") || ramp || racer) continue;
                    ADD_FAILURE() << o.name() << " stands on the line at (" << at.x << ", " << at.z << ")";
                }
            }
        }
    }
}

} // namespace
