// A smooth curve through control points (Catmull-Rom: it passes through every point), open or
// closed into a loop, measured by arc length so a mover can go at an even speed along it.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kits::paths {

class SplinePath {
public:
    SplinePath() = default;
    // Fewer than two points make an empty path that stays at its one point (or the origin).
    explicit SplinePath(std::vector<engine::Vec3> points, bool closed = false);

    const std::vector<engine::Vec3>& points() const { return points_; }
    bool closed() const { return closed_; }
    // Arc length in metres.
    float length() const { return length_; }

    // The point at `distance` metres along the curve from the first control point. Open paths
    // clamp to their ends; closed ones wrap around.
    engine::Vec3 pointAt(float distance) const;
    // Unit direction of travel at `distance` (toward larger distances).
    engine::Vec3 tangentAt(float distance) const;

    // Samples per segment of the arc-length table.
    static constexpr int samplesPerSegment = 24;

private:
    int segmentCount() const;
    engine::Vec3 control(int index) const;
    // The point on segment `segment` at curve parameter t in [0, 1].
    engine::Vec3 evaluate(int segment, float t) const;
    // Segment and parameter at `distance` (already clamped or wrapped).
    void locate(float distance, int& segment, float& t) const;
    float wrap(float distance) const;

    std::vector<engine::Vec3> points_;
    bool closed_ = false;
    // Distance at each sample, samplesPerSegment per segment plus the end.
    std::vector<float> table_;
    float length_ = 0;
};

} // namespace kits::paths
