// A way to drive, as a polyline on the ground, and how far along it a vehicle has got. The
// progress only moves forward and only along the stretch near where it got to, so a course that
// loops back past itself does not make it jump ahead, nor a second lap fall back to the first.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace autopilot {

class RouteLine {
public:
    RouteLine() = default;
    explicit RouteLine(std::vector<engine::Vec3> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return length_; }
    float progress() const { return progress_; }

    // Moves the progress to where `position` lies on the line, if that is further on.
    void advance(engine::Vec3 position);
    // The point `s` metres along the line (past the end: straight on).
    engine::Vec3 pointAt(float s) const;
    // How sharply the way turns over the next stretch from the progress (degrees, + left).
    float bendAhead() const;

private:
    float project(engine::Vec3 p) const;

    std::vector<engine::Vec3> points_;
    float length_ = 0;
    float progress_ = 0;
};

// The signed angle from `forward` to `to` on the ground, in degrees (+ left).
float headingError(engine::Vec3 forward, engine::Vec3 to);

} // namespace autopilot
