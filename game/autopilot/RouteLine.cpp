/*
 * Keeps a ground polyline and the distance a vehicle has covered along it. Points are flattened
 * once on construction, positions just before they are projected, and distances are found by
 * walking the segments from the start, so the cost grows with the number of points. `advance` has
 * to be called as the vehicle moves, since the search window and `bendAhead` both depend on the
 * stored progress.
 */
#include "game/autopilot/RouteLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace autopilot {

namespace {
using engine::math::flat;
// How far ahead of and behind the progress the nearest point may be found: a lap run again
// lies over the one before, and only the stretch near where it got to may count.
constexpr float kSearchAhead = 12.0f;
constexpr float kSearchBehind = 6.0f;
} // namespace

RouteLine::RouteLine(std::vector<engine::Vec3> points) {
    for (engine::Vec3& p : points) p = flat(p);
    points_ = std::move(points);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) length_ += glm::length(points_[i + 1] - points_[i]);
}

void RouteLine::advance(engine::Vec3 position) {
    if (!empty()) progress_ = std::max(progress_, project(flat(position)));
}

// Returns the old progress when no segment falls within the window; on a tie the earlier segment
// wins.
float RouteLine::project(engine::Vec3 p) const {
    float best = std::numeric_limits<float>::max(), at = progress_, walked = 0;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const engine::Vec3 a = points_[i], b = points_[i + 1];
        const float len = glm::length(b - a);
        const float t = len > 0 ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + t * (b - a)));
        // At progress 50 a segment counts if its nearest point is at most 62 along and its end at
        // least 44.
        const bool near = walked + t * len <= progress_ + kSearchAhead && walked + len >= progress_ - kSearchBehind;
        if (near && d < best) {
            best = d;
            at = walked + t * len;
        }
        walked += len;
    }
    return at;
}

engine::Vec3 RouteLine::pointAt(float s) const {
    if (empty()) return points_.empty() ? engine::Vec3{0, 0, 0} : points_.front();
    float walked = 0;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const engine::Vec3 a = points_[i], b = points_[i + 1];
        const float len = glm::length(b - a);
        // A negative `s` gives the start; segments of zero length are passed over to avoid
        // dividing by zero.
        if (s <= walked + len && len > 0) return a + (b - a) * (std::max(s - walked, 0.0f) / len);
        walked += len;
    }
    const engine::Vec3 a = points_[points_.size() - 2], b = points_.back();
    return b + glm::normalize(b - a) * (s - walked);
}

float RouteLine::bendAhead() const {
    const engine::Vec3 a = pointAt(progress_), b = pointAt(progress_ + 4), c = pointAt(progress_ + 10);
    const engine::Vec3 u = b - a, v = c - b;
    // Sample points that coincide give no direction, so the way reads as straight.
    if (glm::length(u) < 1e-3f || glm::length(v) < 1e-3f) return 0;
    return glm::degrees(std::atan2(u.x * v.z - u.z * v.x, glm::dot(u, v)));
}

float headingError(engine::Vec3 forward, engine::Vec3 to) {
    const engine::Vec3 f = flat(forward), t = flat(to);
    // Turning from +z to -x gives +90.
    return glm::degrees(std::atan2(f.x * t.z - f.z * t.x, glm::dot(f, t)));
}

} // namespace autopilot
