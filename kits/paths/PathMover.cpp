/*
 * Turns elapsed time into distance along the path, then distance into a position and heading. Both
 * update hooks feed advance, which settles the pause, the end of the path and the direction before
 * place writes the result. The distance is the real state: the pose is recomputed from it on each
 * move, so errors do not build up. Jumps go through the transform even when there is a body.
 */
#include "kits/paths/PathMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace kits::paths {

void PathMover::Pause(float seconds) {
    paused_ = true;
    // Zero is the mark for an open-ended pause, so negative, infinite and NaN times all become
    // that.
    pauseLeft_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

void PathMover::Resume() {
    paused_ = false;
    pauseLeft_ = 0;
}

void PathMover::setDistance(float metres) {
    distance_ = std::clamp(std::isfinite(metres) ? metres : 0.0f, 0.0f, path.length());
    // Lets a mover that stopped in Once mode travel again from the new place.
    finished_ = false;
    place(true);
}

void PathMover::start() {
    distance_ = std::clamp(startDistance, 0.0f, path.length());
    place(true);
}

void PathMover::fixedUpdate() {
    // The opposite test in update keeps an object from being advanced by both hooks.
    if (getComponent<engine::Rigidbody>()) advance(time().fixedDeltaTime());
}

void PathMover::update() {
    if (!getComponent<engine::Rigidbody>()) advance(time().deltaTime());
}

void PathMover::advance(float dt) {
    if (paused_) {
        if (pauseLeft_ <= 0) return;
        pauseLeft_ -= dt;
        if (pauseLeft_ > 0) return;
        // The pause ended inside this step: the rest of the step is travel.
        dt = -pauseLeft_;
        Resume();
    }
    const float length = path.length();
    // Written as !(speed > 0) so that a NaN speed is refused too.
    if (finished_ || length <= 0 || !(speed > 0) || dt <= 0) return;
    bool jumped = false;
    float d = distance_ + static_cast<float>(direction_) * speed * dt;
    if (path.closed()) {
        d = std::fmod(d, length);
        if (d < 0) d += length;
    } else {
        switch (mode) {
        case PathEndMode::Loop:
            if (d > length) {
                d = std::fmod(d, length);
                // The way from the end back to the start is no part of the path, so a body must
                // not be moved through it.
                jumped = true;
            }
            break;
        case PathEndMode::PingPong:
            // Bounce off the ends; a very long step may bounce more than once.
            while (d > length || d < 0) {
                if (d > length) d = 2 * length - d;
                if (d < 0) d = -d;
                direction_ = -direction_;
            }
            break;
        case PathEndMode::Once:
            if (d >= length) {
                d = length;
                finished_ = true;
            }
            break;
        }
    }
    distance_ = d;
    place(jumped);
}

void PathMover::place(bool teleport) {
    const engine::Vec3 p = path.pointAt(distance_);
    engine::Quat r = transform().rotation();
    if (faceAlongPath) {
        // On the way back the tangent is negated, so the object faces where it is going.
        const engine::Vec3 ahead = path.tangentAt(distance_) * static_cast<float>(direction_);
        // Straight up or down there is no heading to take; the last one stays.
        if (glm::length(engine::Vec3{ahead.x, 0, ahead.z}) > 1e-3f) r = engine::math::lookRotation(ahead);
    }
    engine::Rigidbody* rb = getComponent<engine::Rigidbody>();
    if (rb && !teleport) {
        rb->movePosition(p);
        rb->moveRotation(r);
    } else {
        transform().setPositionAndRotation(p, r);
    }
}

} // namespace kits::paths
