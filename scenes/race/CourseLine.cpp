/*
 * Turns a loop of control points into evenly spaced 3D points and answers lookups along them. The
 * constructor does all the curve work once; the lookups then pick stored points by index, without
 * interpolating between them. Every index wraps round, as the course has no end.
 */
#include "scenes/race/CourseLine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace scenes {

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 shape the bend without being touched.
engine::Vec2 catmullRom(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
} // namespace

CourseLine::CourseLine(const std::vector<engine::Vec2>& cp, float height, float spacing) {
    const int n = static_cast<int>(cp.size());
    // Leaves no points and a length of 0, which the lookups below handle.
    if (n < 3) return;
    // The second modulo handles negative indices: with n = 5, -1 becomes 4.
    auto point = [&](int i) { return cp[static_cast<std::size_t>(((i % n) + n) % n)]; };
    // A dense polyline first, then even steps along it.
    std::vector<engine::Vec2> dense;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 32; ++k)
            dense.push_back(catmullRom(point(i - 1), point(i), point(i + 1), point(i + 2), static_cast<float>(k) / 32));
    dense.push_back(dense.front());
    float total = 0;
    for (std::size_t i = 1; i < dense.size(); ++i) total += glm::distance(dense[i - 1], dense[i]);
    length_ = total;
    // Rounding to a whole count makes the last gap equal the others: 100 long at spacing 3 gives
    // 33 points, 3.03 apart.
    const int count = std::max(8, static_cast<int>(std::round(total / spacing)));
    const float step = total / static_cast<float>(count);
    float travelled = 0, nextMark = 0;
    for (std::size_t i = 1; i < dense.size() && static_cast<int>(points_.size()) < count; ++i) {
        float seg = glm::distance(dense[i - 1], dense[i]);
        // One segment may hold several marks or none. With 10 travelled, a segment of 4 and a mark
        // at 11, t is 0.25.
        while (nextMark <= travelled + seg && static_cast<int>(points_.size()) < count) {
            float t = seg > 0 ? (nextMark - travelled) / seg : 0;
            engine::Vec2 p = dense[i - 1] + (dense[i] - dense[i - 1]) * t;
            points_.push_back({p.x, height, p.y});
            nextMark += step;
        }
        travelled += seg;
    }
}

int CourseLine::indexAt(float share) const {
    int n = static_cast<int>(points_.size());
    if (n == 0) return 0;
    // Wraps any share into one lap, so -0.25 becomes 0.75.
    share -= std::floor(share);
    // Rounding can reach n, which is the start again: 0.999 of 100 points gives 100, then 0.
    return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(n))), 0, n) % n;
}

engine::Vec3 CourseLine::at(float share) const { return points_.empty() ? engine::Vec3{} : points_[static_cast<std::size_t>(indexAt(share))]; }

// Takes the direction from the previous point to the next, so at index 0 of 100 it runs from point
// 99 to point 1. Neighbours that coincide give +z instead of a division by zero.
engine::Vec3 CourseLine::headingAtIndex(int index) const {
    int n = static_cast<int>(points_.size());
    if (n < 2) return {0, 0, 1};
    engine::Vec3 d = points_[static_cast<std::size_t>((index + 1) % n)] - points_[static_cast<std::size_t>((index - 1 + n) % n)];
    d.y = 0;
    float l = glm::length(d);
    return l > 1e-4f ? d / l : engine::Vec3{0, 0, 1};
}

engine::Vec3 CourseLine::headingAt(float share) const { return headingAtIndex(indexAt(share)); }

} // namespace scenes
