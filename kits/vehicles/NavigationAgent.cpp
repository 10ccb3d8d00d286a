/*
 * Keeps the index of the waypoint being driven to and answers questions about the course from
 * there. `follow` moves that index on and counts laps, so it has to run regularly for the queries
 * to match the vehicle's place. Indices are wrapped on access, which lets the code step past
 * either end of the list. Distances and angles are measured on the ground.
 */
#include "kits/vehicles/NavigationAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace kits::vehicles {

namespace {
using engine::math::flat;
float flatLength(const engine::Vec3& v) { return glm::length(flat(v)); }
} // namespace

int NavigationAgent::wrap(int i) const {
    int n = static_cast<int>(waypoints.size());
    return n == 0 ? 0 : ((i % n) + n) % n;
}

int NavigationAgent::previousWaypoint() const { return wrap(next_ - 1); }

void NavigationAgent::setNextWaypoint(int waypoint) { next_ = wrap(waypoint); }

void NavigationAgent::placeOnCourse(const engine::Vec3& position, const engine::Vec3& forward) {
    if (waypoints.empty()) return;
    int best = 0;
    float bestDistance = 1e30f;
    for (int i = 0; i < static_cast<int>(waypoints.size()); ++i) {
        engine::Vec3 to = flat(at(i) - position);
        // Waypoints level with the vehicle or behind it do not count. If none is ahead, waypoint 0
        // is taken.
        if (glm::dot(to, flat(forward)) <= 0) continue;
        float d = glm::length(to);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    next_ = best;
}

void NavigationAgent::follow(const engine::Vec3& position) {
    if (waypoints.size() < 2 || !isActiveAndEnabled()) return;
    // At most one round of the course per call, so the loop ends even when all waypoints lie
    // within reach of each other.
    for (std::size_t guard = 0; guard < waypoints.size(); ++guard) {
        engine::Vec3 target = at(next_);
        engine::Vec3 leg = flat(target - at(next_ - 1));
        float away = flatLength(target - position);
        bool reached = away < reachRadius;
        // Past the waypoint: beyond the line through it square to the leg, and near it (a far
        // part of a winding course can lie beyond that line too).
        bool passed = away < 4 * reachRadius && glm::dot(flat(position - target), leg) > 0;
        if (!reached && !passed) return;
        // Counted on reaching waypoint 0, before the index moves on to 1. Starting out with
        // waypoint 0 as the next one, the first arrival there counts too.
        if (next_ == 0) ++laps_;
        next_ = wrap(next_ + 1);
    }
}

engine::Vec3 NavigationAgent::pointAhead(const engine::Vec3& position, float distance) const {
    if (waypoints.empty()) return position;
    engine::Vec3 from = position;
    int i = next_;
    // Stops after two rounds, so a longer distance, or waypoints all on one spot, still returns a
    // waypoint.
    for (std::size_t guard = 0; guard < waypoints.size() * 2; ++guard) {
        engine::Vec3 to = at(i);
        float leg = flatLength(to - from);
        // With 4 m left on a 10 m leg this goes 0.4 of the way, height included.
        if (leg >= distance) return from + (to - from) * (distance / std::max(leg, 1e-4f));
        distance -= leg;
        from = to;
        ++i;
    }
    return from;
}

float NavigationAgent::turnAhead(const engine::Vec3& position, float distance) const {
    if (waypoints.size() < 3) return 0;
    float sharpest = 0;
    float travelled = flatLength(at(next_) - position);
    // The first turn is measured from the vehicle's own line to the next waypoint, not from the
    // course's leg.
    engine::Vec3 heading = flat(at(next_) - position);
    for (int i = next_; travelled < distance && i < next_ + static_cast<int>(waypoints.size()); ++i) {
        engine::Vec3 leg = flat(at(i + 1) - at(i));
        float a = glm::length(heading), b = glm::length(leg);
        if (a > 1e-3f && b > 1e-3f) {
            // Rounding can push the cosine just past 1, where `acos` would return NaN.
            float c = std::clamp(glm::dot(heading, leg) / (a * b), -1.0f, 1.0f);
            sharpest = std::max(sharpest, std::acos(c));
        }
        heading = leg;
        travelled += b;
    }
    return sharpest;
}

float NavigationAgent::distanceFromCourse(const engine::Vec3& position) const {
    if (waypoints.size() < 2) return 0;
    engine::Vec3 a = flat(at(next_ - 1)), b = flat(at(next_)), p = flat(position);
    engine::Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

} // namespace kits::vehicles
