// Which local lights a renderer's box is lit by: those whose sphere touches the box, nearest
// first, no more than the shader takes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LightReach.h"

using namespace engine;

namespace {

const Bounds unitBox{{0, 0, 0}, {1, 1, 1}};

struct ReachCase {
    const char* what;
    std::vector<LightSphere> lights;
    int most;
    std::vector<int> expected;
};

class LightReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(LightReachTest, PicksTheLightsTouchingTheBoxNearestFirst) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(lightsReaching(unitBox, c.lights, c.most), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightReachTest,
    ::testing::Values(ReachCase{"no lights", {}, 8, {}},
                      // The nearest point of the box to (4, 0, 0) is (1, 0, 0): 3 m away.
                      ReachCase{"a light beside a face, just in reach", {{{4, 0, 0}, 3.01f}}, 8, {0}},
                      ReachCase{"the same light, just short", {{{4, 0, 0}, 2.99f}}, 8, {}},
                      // A corner: the distance to (1, 1, 1) from (2, 2, 2) is sqrt(3) = 1.73, not the 1 m a
                      // per-axis test would say.
                      ReachCase{
                          "past a corner, within each axis but not in reach", {{{2, 2, 2}, 1.5f}}, 8, {}},
                      ReachCase{"inside the box", {{{0.5f, 0, 0}, 0.1f}}, 8, {0}},
                      ReachCase{"a light without range lights nothing", {{{0, 0, 0}, 0}}, 8, {}},
                      ReachCase{"nearest first, the far one left out",
                                {{{9, 0, 0}, 10}, {{30, 0, 0}, 5}, {{2, 0, 0}, 10}, {{0, 5, 0}, 10}},
                                8,
                                {2, 3, 0}},
                      ReachCase{"more than the shader takes: the nearest win",
                                {{{9, 0, 0}, 10}, {{3, 0, 0}, 10}, {{2, 0, 0}, 10}, {{0, 5, 0}, 10}},
                                2,
                                {2, 1}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
