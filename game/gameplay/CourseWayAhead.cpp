/*
 * Each physics step gives the car a level unit direction toward a course point ahead of its
 * progress, or a zero vector when there is none to follow.
 */
#include "game/gameplay/CourseWayAhead.h"

#include <cmath>

#include "engine/core/Object.h"
#include "game/gameplay/VehicleRecovery.h"
#include "kits/vehicles/VehicleController.h"

void CourseWayAhead::fixedUpdate() {
    kits::vehicles::VehicleController* v = vehicle.get();
    if (!v) return;
    const VehicleRecovery* r = recovery.get();
    if (!r || r->recovering() || r->track().empty()) {
        v->wayAhead = {0, 0, 0};
        return;
    }
    const kits::vehicles::CourseTrack& track = r->track();
    // Well off the way the player is finding a way back of their own: nothing is eased.
    if (track.distanceFrom(v->transform().position()) > offWay) {
        v->wayAhead = {0, 0, 0};
        return;
    }
    const float speed = std::abs(v->speed());
    // With the defaults, a car at 10 m/s aims 4 + 0.4 * 10 = 8 m beyond its progress.
    engine::Vec3 to = track.pointAt(track.progress() + lookAhead + lookAheadPerSpeed * speed) - v->transform().position();
    to.y = 0;
    v->wayAhead = glm::length(to) > 0.5f ? glm::normalize(to) : engine::Vec3{0, 0, 0};
}
