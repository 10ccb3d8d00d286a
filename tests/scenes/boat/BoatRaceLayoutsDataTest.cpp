// The boat courses as built in the real race scene: nothing a boat could run into, and no edge
// buoy, stands inside the course's driving width around its line; arrows on the line point the
// way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "scenes/boat/BoatRaceLayouts.h"
#include "tests/scenes/race/RaceTestKit.h"

using namespace engine;
using testsupport::GameTestHost;

namespace {

float distanceToCourse(const std::vector<Vec3>& line, Vec3 p) {
    p.y = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        Vec3 a = line[i], b = line[(i + 1) % line.size()];
        a.y = b.y = 0;
        const Vec3 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

TEST(BoatRaceLayoutsDataTest, NoBuoyOrPropStandsInsideTheDrivingWidth) {
    for (int level : {3, 9, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameTestHost host;
        racetest::openRace(host, level);
        const scenes::RaceLayout& layout = scenes::boatRaceLayout(level);
        const float halfWidth = layout.lineWidth * 0.5f;
        Object* storage = host.find(Rankline_Storage::kObjectName);
        ASSERT_NE(storage, nullptr);
        const std::vector<Vec3> line = racetest::KeyDriver{host}.course();
        ASSERT_GE(line.size(), 8u);
        Transform* buoys = storage->transform().parent()->find("CourseBuoys");
        ASSERT_NE(buoys, nullptr);
        EXPECT_GT(buoys->childCount(), 10) << "the edges are marked";
        for (const Transform* b : buoys->children()) {
            const Vec3 at = b->position();
            // The line is drawn in straight steps, so an edge buoy on a bend may sit a little in.
            EXPECT_GE(distanceToCourse(line, at), halfWidth - 0.3f) << "buoy at (" << at.x << ", " << at.z << ")";
        }
        Transform* arrows = storage->transform().parent()->find("CourseArrows");
        ASSERT_NE(arrows, nullptr);
        EXPECT_GE(static_cast<float>(arrows->childCount()), line.size() / 5.0f) << "an arrow every few sensors";
        for (const Transform* a : arrows->children()) {
            const Vec3 at = a->position();
            EXPECT_LT(distanceToCourse(line, at), 0.5f) << "arrow on the line at (" << at.x << ", " << at.z << ")";
            // The sensor nearest the arrow, and the way on from it.
            std::size_t nearest = 0;
            for (std::size_t i = 0; i < line.size(); ++i)
                if (glm::distance(line[i], at) < glm::distance(line[nearest], at)) nearest = i;
            Vec3 way = line[(nearest + 1) % line.size()] - line[(nearest + line.size() - 1) % line.size()];
            way.y = 0;
            EXPECT_GT(glm::dot(glm::normalize(way), a->forward()), 0.9f) << "arrow at (" << at.x << ", " << at.z << ")";
        }
        for (const scenes::RaceProp& p : layout.props) {
            const Vec3 at{p.at.x, 0, p.at.y};
            const float reach = p.kind == scenes::RaceProp::Kind::Tree ? 0.0f : p.size;
            EXPECT_GE(distanceToCourse(line, at) - reach, halfWidth) << "prop at (" << p.at.x << ", " << p.at.y << ")";
        }
    }
}

} // namespace
