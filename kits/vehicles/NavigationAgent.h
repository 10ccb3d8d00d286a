// Follows a vehicle along a closed course of waypoints: which waypoint is next, the point a
// given distance further along the course, how sharply the course turns ahead, how far the
// vehicle is from it, and the laps completed (one each time the vehicle comes round to
// waypoint 0, which a course puts on its start/finish line). Lives on an object under the
// vehicle; while disabled it stops following.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace kits::vehicles {

class NavigationAgent : public engine::Behaviour {
public:
    std::vector<engine::Vec3> waypoints;
    // A waypoint counts as reached within this distance, or once the vehicle is past it.
    float reachRadius = 8;

    // Finds the waypoint to head for from where the vehicle stands (the nearest one ahead).
    void placeOnCourse(const engine::Vec3& position, const engine::Vec3& forward);
    // Advances past reached waypoints; called by the driver every physics step.
    void follow(const engine::Vec3& position);

    int nextWaypoint() const { return next_; }
    int previousWaypoint() const;
    int lapsCompleted() const { return laps_; }
    // A point `distance` metres along the course from the vehicle's place on its current leg.
    engine::Vec3 pointAhead(const engine::Vec3& position, float distance) const;
    // The largest change of heading (radians) at the waypoints within `distance` ahead.
    float turnAhead(const engine::Vec3& position, float distance) const;
    // Distance from the vehicle to its current leg (previous to next waypoint), on the ground.
    float distanceFromCourse(const engine::Vec3& position) const;
    // Starts the course over at `waypoint` (after a recovery reset, say).
    void setNextWaypoint(int waypoint);

private:
    int wrap(int i) const;
    engine::Vec3 at(int i) const { return waypoints[static_cast<std::size_t>(wrap(i))]; }

    int next_ = 0;
    int laps_ = 0;
};

} // namespace kits::vehicles
