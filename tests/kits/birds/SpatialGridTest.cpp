// The flock's neighbour grid answers exactly what a scan of every point would, on both sides
// of zero and across cell edges, for a radius up to the cell size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kits/birds/SpatialGrid.h"

namespace {

using engine::Vec3;

std::vector<int> scan(const std::vector<Vec3>& points, const Vec3& centre, float radius) {
    std::vector<int> near;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 d = points[i] - centre;
        if (glm::dot(d, d) <= radius * radius) near.push_back(static_cast<int>(i));
    }
    return near;
}

TEST(SpatialGridTest, FindsExactlyThePointsAScanFinds) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-6, 6);
    std::vector<Vec3> points(300);
    for (Vec3& p : points)
        p = {coordinate(random), coordinate(random), coordinate(random)};
    // Points on cell edges and at the origin, where a grid is easiest to get wrong.
    points.insert(points.end(),
                  {{0, 0, 0}, {-1.5f, 0, 1.5f}, {1.5f, -1.5f, -1.5f}, {-0.001f, 0.001f, -0.001f}});

    kits::birds::SpatialGrid grid;
    for (const float cell : {1.5f, 4.0f}) {
        grid.rebuild(points, cell);
        for (const float radius : {cell, cell * 0.5f}) {
            for (std::size_t c = 0; c < points.size(); c += 7) {
                std::vector<int> found;
                grid.forEachNear(points[c], radius, [&](int i) { found.push_back(i); });
                std::sort(found.begin(), found.end());
                ASSERT_EQ(found, scan(points, points[c], radius)) << "cell " << cell << " centre " << c;
            }
        }
    }
}

} // namespace
