/*
 * Builds a table of running distances along the curve once, in the constructor, and uses it to
 * turn metres into a segment and a curve parameter. A query goes through wrap, then locate, then
 * evaluate. Equal parameter steps cover unequal lengths, so the table is what makes speed even.
 * Paths of fewer than two points have no table, and the public queries return before reaching it.
 */
#include "kits/paths/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace kits::paths {

SplinePath::SplinePath(std::vector<engine::Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    if (points_.size() < 2) return;
    const int segments = segmentCount();
    table_.reserve(static_cast<std::size_t>(segments * samplesPerSegment + 1));
    table_.push_back(0);
    engine::Vec3 previous = evaluate(0, 0);
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= samplesPerSegment; ++k) {
            const engine::Vec3 p = evaluate(s, static_cast<float>(k) / samplesPerSegment);
            // Straight chords between samples stand in for arc length, so the total falls slightly
            // short of the true curve.
            table_.push_back(table_.back() + glm::length(p - previous));
            previous = p;
        }
    length_ = table_.back();
}

int SplinePath::segmentCount() const {
    const int n = static_cast<int>(points_.size());
    // A closed path has one more segment, from the last point back to the first.
    return closed_ ? n : n - 1;
}

engine::Vec3 SplinePath::control(int index) const {
    const int n = static_cast<int>(points_.size());
    // The remainder of a negative index is negative in C++: with 4 points, -1 gives -1, then 3
    // after adding n.
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    // Past the ends the curve continues straight, mirroring the neighbour.
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index >= n) return points_[static_cast<std::size_t>(n - 1)] * 2.0f - points_[static_cast<std::size_t>(n - 2)];
    return points_[static_cast<std::size_t>(index)];
}

engine::Vec3 SplinePath::evaluate(int segment, float t) const {
    // The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents there.
    const engine::Vec3 p0 = control(segment - 1), p1 = control(segment), p2 = control(segment + 1),
                       p3 = control(segment + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

float SplinePath::wrap(float distance) const {
    if (!std::isfinite(distance)) return 0;
    if (!closed_ || length_ <= 0) return std::clamp(distance, 0.0f, length_);
    const float d = std::fmod(distance, length_);
    return d < 0 ? d + length_ : d;
}

void SplinePath::locate(float distance, int& segment, float& t) const {
    // The sample pair around `distance`, then a straight blend between them.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    // At the full length upper_bound returns the end of the table, and the clamp brings it back to
    // the last pair.
    std::size_t hi = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(it - table_.begin(), 1,
                                                                          static_cast<std::ptrdiff_t>(table_.size() - 1)));
    const std::size_t lo = hi - 1;
    const float span = table_[hi] - table_[lo];
    // Coinciding control points can give equal distances, which must not be divided by.
    const float blend = span > 0 ? std::clamp((distance - table_[lo]) / span, 0.0f, 1.0f) : 0.0f;
    const float sample = static_cast<float>(lo) + blend;
    // Sample 30 with a blend of 0.5 is 30.5 / 24 = 1.27, so segment 1 at t = 0.27. The cap keeps
    // the very end in the last segment, at t = 1.
    segment = std::min(static_cast<int>(lo) / samplesPerSegment, segmentCount() - 1);
    t = std::clamp(sample / samplesPerSegment - static_cast<float>(segment), 0.0f, 1.0f);
}

engine::Vec3 SplinePath::pointAt(float distance) const {
    if (points_.empty()) return {0, 0, 0};
    if (points_.size() < 2) return points_[0];
    int segment = 0;
    float t = 0;
    locate(wrap(distance), segment, t);
    return evaluate(segment, t);
}

engine::Vec3 SplinePath::tangentAt(float distance) const {
    if (points_.size() < 2 || length_ <= 0) return {0, 0, 1};
    const float step = std::min(0.01f, length_ * 0.001f);
    float d = wrap(distance);
    // On a closed path these may fall outside the length; pointAt wraps them across the seam. Open
    // ends use a one-sided difference instead.
    float a = d - step, b = d + step;
    if (!closed_) {
        a = std::max(a, 0.0f);
        b = std::min(b, length_);
    }
    const engine::Vec3 delta = pointAt(b) - pointAt(a);
    const float len = glm::length(delta);
    return len > 1e-6f ? delta / len : engine::Vec3{0, 0, 1};
}

} // namespace kits::paths
