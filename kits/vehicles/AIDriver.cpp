/*
 * Turns a vehicle's place on a waypoint course into one DriveInput per fixed step. Enabling links
 * the vehicle and the agent and gathers the other vehicles. Each step then asks the agent about
 * the course ahead, sets a target speed and a steering value, and lets the stuck and off-course
 * timers override the result before it is handed over. Those timers carry over between steps, so
 * the order of the checks decides which input wins.
 */
#include "kits/vehicles/AIDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/NavigationAgent.h"
#include "kits/vehicles/VehicleController.h"

namespace kits::vehicles {

namespace {
constexpr float kPi = 3.14159265f;
using engine::math::flat;
// Signed angle (degrees) from `forward` to `to` about up; positive to the right.
float signedAngle(const engine::Vec3& forward, const engine::Vec3& to) {
    engine::Vec3 f = flat(forward), t = flat(to);
    float lf = glm::length(f), lt = glm::length(t);
    if (lf < 1e-4f || lt < 1e-4f) return 0;
    f /= lf;
    t /= lt;
    float cross = f.z * t.x - f.x * t.z; // y of t x f: right-handed, x right, z forward
    float dot = glm::dot(f, t);
    return std::atan2(cross, dot) * 180.0f / kPi;
}
} // namespace

float AIDriver::straightSpeed() const { return (0.55f + 0.45f * std::clamp(skill, 0.0f, 1.0f)) * topSpeed; }

int AIDriver::lapsCompleted() const {
    const NavigationAgent* a = agent.get();
    return a ? a->lapsCompleted() : 0;
}

void AIDriver::onEnable() {
    if (!vehicle) vehicle = getComponent<VehicleController>();
    if (!agent) agent = getComponentInChildren<NavigationAgent>(true);
    if (VehicleController* v = vehicle.get()) v->setExternalControl(true);
    others_.clear();
    // The list is taken on enabling, so a vehicle that appears later is not avoided until the
    // driver is enabled again.
    for (VehicleController* other : host().findObjectsOfType<VehicleController>())
        if (other != vehicle.get()) others_.emplace_back(other);
    // Only the first enabling places the agent; switching the driver off and on keeps the progress
    // it has made.
    if (!placed_) {
        if (NavigationAgent* a = agent.get()) a->placeOnCourse(transform().position(), transform().forward());
        placed_ = true;
    }
}

void AIDriver::onDisable() {
    // The last input handed over is a full brake, not the throttle of the last step.
    if (VehicleController* v = vehicle.get()) v->setExternalInput(DriveInput{.brake = 1});
}

void AIDriver::fixedUpdate() {
    VehicleController* v = vehicle.get();
    NavigationAgent* a = agent.get();
    if (!v) return;
    // Two waypoints are the least that make a stretch to follow, and putBackOnCourse() indexes the
    // list relying on this check.
    if (!a || !a->isActiveAndEnabled() || a->waypoints.size() < 2) {
        v->setExternalInput(DriveInput{.brake = 1});
        return;
    }
    const float dt = static_cast<float>(time().fixedDeltaTime());
    const engine::Vec3 position = transform().position();
    const engine::Vec3 forward = transform().forward();
    const float speed = v->speed();
    a->follow(position);

    const float skillPace = 0.55f + 0.45f * std::clamp(skill, 0.0f, 1.0f);
    // The view ahead grows with speed, 28 m at 10 m/s, to leave room for slowing; rolling
    // backwards does not shorten it below 12 m.
    float turn = a->turnAhead(position, 12 + std::max(speed, 0.0f) * 1.6f);
    float sharpness = std::clamp(turn / (kPi / 2), 0.0f, 1.0f);
    const float pace = std::isfinite(paceFactor) ? std::max(paceFactor, 0.0f) : 1.0f;
    // Blends from topSpeed to cornerSpeed as the turn nears a right angle. With the defaults, a 45
    // degree turn has sharpness 0.5: 20 - 11 * 0.5 = 14.5, times 0.865 for skill 0.7, about 12.5
    // m/s.
    target_ = pace * skillPace * (topSpeed + (cornerSpeed - topSpeed) * sharpness);

    float lookAhead = lookAheadMetres + std::max(speed, 0.0f) * lookAheadSeconds;
    engine::Vec3 aim = a->pointAhead(position, lookAhead);
    // A second point 2 m further on gives the course's direction at the aim point, and (z, -x) is
    // its right-hand side: heading +z shifts the aim toward +x. If the two points coincide there
    // is no direction, and the lane is left out.
    if (laneOffset != 0) {
        engine::Vec3 along = flat(a->pointAhead(position, lookAhead + 2) - aim);
        float length = glm::length(along);
        if (length > 1e-3f) aim += engine::Vec3{along.z, 0, -along.x} * (laneOffset / length);
    }
    float steer = std::clamp(signedAngle(forward, aim - position) / fullLockAngle, -1.0f, 1.0f);
    steer = std::clamp(steer + avoidanceSteer(position, forward), -1.0f, 1.0f);

    // Full throttle below the target, coasting above it, brakes once well over it: the speed
    // settles on the target whatever the vehicle's own top speed and drag.
    DriveInput input;
    input.steer = steer;
    // Between 0 and 1 m/s over, neither pedal is used; 2 m/s over gives half brake and 3 m/s or
    // more full brake.
    float over = speed - target_;
    if (over < 0) {
        input.throttle = 1;
    } else if (over > 1.0f) {
        input.brake = std::clamp((over - 1.0f) * 0.5f, 0.0f, 1.0f);
    }

    // Stuck against something: back out with the wheel turned the other way.
    if (reversingFor_ > 0) {
        reversingFor_ -= dt;
        input = DriveInput{.throttle = -1, .steer = -steer};
    } else if (input.throttle > 0.5f && std::abs(speed) < 1.0f) {
        stuckFor_ += dt;
        if (stuckFor_ > stuckSeconds) {
            stuckFor_ = 0;
            reversingFor_ = reverseSeconds;
        }
    } else {
        stuckFor_ = 0;
    }

    // Off the course (or upside down) for a while: put back on it.
    bool upsideDown = transform().up().y < 0.2f;
    // Both conditions share one timer, so leaving the course and then rolling over adds up. An
    // up.y below 0.2 is a lean of more than about 78 degrees.
    if (a->distanceFromCourse(position) > offCourseDistance || upsideDown)
        offCourseFor_ += dt;
    else
        offCourseFor_ = 0;
    if (offCourseFor_ > offCourseSeconds) {
        offCourseFor_ = 0;
        putBackOnCourse();
        // The input was worked out for the old place and heading, so this step sends a neutral
        // one.
        input = DriveInput{};
    }
    v->setExternalInput(input);
}

// Sums a push for each nearby vehicle; negative steers left. With the defaults, one dead ahead at
// 4.5 m gives -0.5 * 0.5 = -0.25, and at 20 degrees to the right half of that.
float AIDriver::avoidanceSteer(const engine::Vec3& position, const engine::Vec3& forward) const {
    float push = 0;
    for (const auto& ref : others_) {
        const VehicleController* other = ref.get();
        if (!other || !other->object().activeInHierarchy()) continue;
        engine::Vec3 to = flat(other->transform().position() - position);
        float d = glm::length(to);
        // Nearly coinciding positions give no usable direction.
        if (d < 0.1f || d > avoidDistance) continue;
        float angle = signedAngle(forward, to);
        float away = angle >= 0 ? -1.0f : 1.0f;
        if (std::abs(angle) <= 40) {
            // Closer and more squarely ahead pushes harder, away from the side it is on.
            float strength = (1 - d / avoidDistance) * (1 - std::abs(angle) / 40);
            push += away * 0.5f * strength;
        } else if (std::abs(angle) <= 150 && d < roomDistance) {
            // One alongside or coming up from behind: a gentle turn away leaves it room.
            push += away * 0.3f * (1 - d / roomDistance);
        }
    }
    return push;
}

// Sets the vehicle a tenth of the way from the previous waypoint to the next, facing along that
// stretch: 2 m in when they are 20 m apart.
void AIDriver::putBackOnCourse() {
    VehicleController* v = vehicle.get();
    NavigationAgent* a = agent.get();
    if (!v || !a) return;
    engine::Vec3 from = a->waypoints[static_cast<std::size_t>(a->previousWaypoint())];
    engine::Vec3 to = a->waypoints[static_cast<std::size_t>(a->nextWaypoint())];
    engine::Vec3 heading = flat(to - from);
    // Coinciding waypoints would leave a zero vector to normalize, so +z stands in.
    if (glm::length(heading) < 1e-3f) heading = {0, 0, 1};
    engine::Vec3 place = from + flat(to - from) * 0.1f;
    // At least 0.5 m above the waypoint, but a vehicle already higher keeps its height.
    place.y = transform().position().y < from.y + 0.5f ? from.y + 0.5f : transform().position().y;
    transform().setPositionAndRotation(place, engine::math::lookRotation(glm::normalize(heading)));
    // Without this the body would carry its old speed and spin into the new pose.
    if (engine::Rigidbody* body = v->body()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    ++recoveries_;
}

} // namespace kits::vehicles
