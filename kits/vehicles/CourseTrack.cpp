/*
 * Projects a vehicle's position onto a line of points, ignoring height, and keeps the furthest
 * distance reached along it. The constructor builds a table of running distances, which turns a
 * segment and a fraction of it into metres and back. `restart` searches the whole line for a
 * starting distance; `advance` then searches only a window around the stored progress, so its
 * answer depends on the calls before it. The point, heading and distance queries leave the
 * progress alone.
 */
#include "kits/vehicles/CourseTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace kits::vehicles {

namespace {

using engine::math::flat;
// The stretch around the progress where the vehicle may be found: far enough ahead for a fast
// frame, not so far that a later part of a winding course is reached across the grass.
constexpr float kSearchAhead = 12.0f;
// Spots behind the progress compete too: a vehicle that rolled back matches one of them, and
// `advance` then leaves the progress where it was.
constexpr float kSearchBehind = 6.0f;

} // namespace

CourseTrack::CourseTrack(std::vector<engine::Vec3> points, bool closed)
    : points_(std::move(points)), closed_(closed) {
    if (points_.size() < 2) return;
    at_.push_back(0);
    for (int i = 0; i < segmentCount(); ++i) {
        length_ += glm::length(flat(point(i + 1) - point(i)));
        // One entry more than there are segments, so `at_[i + 1]` is valid for each of them. A
        // closed square with 10 m sides gives 0, 10, 20, 30, 40.
        at_.push_back(length_);
    }
}

int CourseTrack::segmentCount() const {
    const int n = static_cast<int>(points_.size());
    return closed_ ? n : n - 1;
}

// Wraps in both directions: with four points, 4 gives point 0, which closes the loop, and -1 gives
// point 3. Needs at least one point.
engine::Vec3 CourseTrack::point(int i) const {
    const int n = static_cast<int>(points_.size());
    return points_[static_cast<std::size_t>(((i % n) + n) % n)];
}

void CourseTrack::restart(engine::Vec3 position) {
    progress_ = 0;
    if (empty()) return;
    const engine::Vec3 p = flat(position);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < segmentCount(); ++i) {
        const engine::Vec3 a = flat(point(i)), b = flat(point(i + 1));
        const float from = at_[static_cast<std::size_t>(i)],
                    len = at_[static_cast<std::size_t>(i + 1)] - from;
        const float t = len > 0 ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + t * (b - a)));
        // On a tie the earlier segment wins, so standing exactly on the first point of a closed
        // course gives 0, not a full lap.
        if (d < best) {
            best = d;
            progress_ = from + t * len;
        }
    }
}

float CourseTrack::advance(engine::Vec3 position, float reach) {
    if (empty() || !(length_ > 0)) return progress_;
    const engine::Vec3 p = flat(position);
    // The laps the search window spans (a closed course is unrolled lap after lap).
    const int firstLap = closed_ ? static_cast<int>(std::floor((progress_ - kSearchBehind) / length_)) : 0;
    // With a 40 m lap and progress 35 the window runs from 29 to 47, so laps 0 and 1 are searched.
    const int lastLap = closed_ ? static_cast<int>(std::floor((progress_ + kSearchAhead) / length_)) : 0;
    float best = std::numeric_limits<float>::max(), found = progress_;
    for (int lap = firstLap; lap <= lastLap; ++lap) {
        const float lapStart = static_cast<float>(lap) * length_;
        for (int i = 0; i < segmentCount(); ++i) {
            const float from = lapStart + at_[static_cast<std::size_t>(i)];
            const float to = lapStart + at_[static_cast<std::size_t>(i + 1)];
            if (to < progress_ - kSearchBehind || from > progress_ + kSearchAhead) continue;
            const engine::Vec3 a = flat(point(i)), b = flat(point(i + 1));
            const float len = to - from;
            const float t = len > 0 ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
            const float s = from + t * len;
            // The segment overlaps the window but its nearest spot lies beyond it. That spot is
            // dropped, not pulled back to the window's edge.
            if (s > progress_ + kSearchAhead) continue;
            const float d = glm::length(p - (a + t * (b - a)));
            if (d < best) {
                best = d;
                found = s;
            }
        }
    }
    // Out of reach nothing changes, and the maximum keeps the progress from ever moving back here.
    if (best <= reach) progress_ = std::max(progress_, found);
    return progress_;
}

engine::Vec3 CourseTrack::pointAt(float s) const {
    if (points_.empty()) return {0, 0, 0};
    if (empty() || !(length_ > 0)) return points_.front();
    // Rounding down also brings negative distances into the lap: -5 on a 40 m lap becomes 35.
    if (closed_) s -= std::floor(s / length_) * length_;
    if (!closed_ && s < 0) {
        const engine::Vec3 a = point(0), b = point(1);
        // `s` is negative, so this steps back from the first point, level at its height.
        return a + glm::normalize(flat(b - a)) * s;
    }
    for (int i = 0; i < segmentCount(); ++i) {
        const float from = at_[static_cast<std::size_t>(i)], to = at_[static_cast<std::size_t>(i + 1)];
        // The first segment ending at or after `s` holds it. Segments without ground length are
        // skipped, as they would divide by zero.
        if (s <= to && to > from) return point(i) + (point(i + 1) - point(i)) * ((s - from) / (to - from));
    }
    const engine::Vec3 a = point(segmentCount() - 1), b = point(segmentCount());
    return b + glm::normalize(flat(b - a)) * (s - length_);
}

engine::Vec3 CourseTrack::headingAt(float s) const {
    // At a right-angled corner between long legs, 3 m ahead against 1 m behind gives a direction
    // about 18 degrees off the leg ahead.
    engine::Vec3 d = flat(pointAt(s + 3.0f) - pointAt(s - 1.0f));
    const float l = glm::length(d);
    return l > 1e-4f ? d / l : engine::Vec3{0, 0, 1};
}

float CourseTrack::distanceFrom(engine::Vec3 position) const {
    if (empty()) return 0;
    const engine::Vec3 p = flat(position);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < segmentCount(); ++i) {
        const engine::Vec3 a = flat(point(i)), b = flat(point(i + 1));
        const engine::Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + t * ab)));
    }
    return best;
}

} // namespace kits::vehicles
