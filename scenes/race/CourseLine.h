// The smoothed centre line of a closed race course: a Catmull-Rom curve through the layout's
// control points, cut into points about `spacing` apart (point 0 on the start/finish line),
// with positions and headings at any share of the lap.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace scenes {

class CourseLine {
public:
    CourseLine(const std::vector<engine::Vec2>& controlPoints, float height, float spacing);

    const std::vector<engine::Vec3>& points() const { return points_; }
    float length() const { return length_; }
    // The point nearest to `share` of the lap (0 the start/finish line).
    int indexAt(float share) const;
    engine::Vec3 at(float share) const;
    // Unit heading along the course at `share`, level.
    engine::Vec3 headingAt(float share) const;
    engine::Vec3 headingAtIndex(int index) const;

private:
    std::vector<engine::Vec3> points_;
    float length_ = 0;
};

} // namespace scenes
