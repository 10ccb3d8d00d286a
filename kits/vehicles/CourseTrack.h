// How far along a course line a vehicle has got: the furthest distance reached, in metres from
// the line's start, found only on the stretch near where it got to (so a course that loops back
// past itself does not make it jump ahead) and only while the vehicle is near the line (cutting
// across the grass or the lake gains nothing). A closed course goes on lap after lap: the
// distance keeps growing past one lap's length.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kits::vehicles {

class CourseTrack {
public:
    CourseTrack() = default;
    // `points` in driving order; a closed course runs from the last point back to the first.
    CourseTrack(std::vector<engine::Vec3> points, bool closed);

    bool empty() const { return points_.size() < 2; }
    bool closed() const { return closed_; }
    // One lap (closed) or the whole line (open), on the ground.
    float length() const { return length_; }
    float progress() const { return progress_; }

    // Puts the progress at `s` (the vehicle was put back there).
    void setProgress(float s) { progress_ = s; }
    // Starts over at the point of the line (its first lap) nearest to `position`.
    void restart(engine::Vec3 position);
    // Moves the progress to where `position` lies on the line, if that is further on and the
    // position is within `reach` metres of the line. Returns the progress.
    float advance(engine::Vec3 position, float reach);
    // The point `s` metres along the line, at the line's own height (an open line runs straight
    // on past its ends; a closed one wraps).
    engine::Vec3 pointAt(float s) const;
    // The level direction of the line at `s`, looking a little either side so a corner point
    // faces between its two legs, more along the one ahead.
    engine::Vec3 headingAt(float s) const;
    // Ground distance from `position` to the nearest point of the whole line.
    float distanceFrom(engine::Vec3 position) const;

private:
    int segmentCount() const;
    engine::Vec3 point(int i) const;

    std::vector<engine::Vec3> points_;
    // Distance along the line at each point (with the closing point of a closed line).
    std::vector<float> at_;
    bool closed_ = false;
    float length_ = 0;
    float progress_ = 0;
};

} // namespace kits::vehicles
