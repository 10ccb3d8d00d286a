#include "kits/vehicles/BoatController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "kits/vehicles/WaterSurface.h"

namespace kits::vehicles {

void BoatController::start() {
    if (!water) water = WaterSurface::find(host());
}

void BoatController::drive(const DriveInput& input, float dt) {
    engine::Rigidbody* rb = body();
    WaterSurface* surface = water.get();
    if (!rb || !surface || rb->isKinematic()) return;
    const float mass = rb->mass();
    const float g = 9.81f;
    const engine::Transform& t = rb->object().transform();
    const auto points = static_cast<float>(std::max<std::size_t>(tuning.hullPoints.size(), 1));

    // Buoyancy: a spring per hull point that carries the boat's weight at the rest depth,
    // damped on its vertical speed.
    const float stiffness = mass * g / (points * tuning.restDepth);
    const float critical = 2.0f * std::sqrt(stiffness * mass / points);
    wet_ = 0;
    for (const engine::Vec3& local : tuning.hullPoints) {
        engine::Vec3 p = t.transformPoint(local);
        float depth = surface->heightAt(p) - p.y;
        if (depth <= 0) continue;
        ++wet_;
        float lift = stiffness * std::min(depth, tuning.maxDepth);
        float vy = rb->pointVelocity(p).y;
        lift -= tuning.heaveDamping * critical * vy;
        rb->addForceAtPosition({0, std::max(lift, 0.0f), 0}, p);
    }
    if (wet_ == 0) return;
    const float wetShare = static_cast<float>(wet_) / points;

    // Water drag in the boat's frame: it slides along its keel, hardly across it.
    engine::Vec3 v = t.inverseTransformDirection(rb->velocity());
    float braking = std::clamp(input.brake + (input.handbrake ? 1.0f : 0.0f), 0.0f, 1.0f);
    engine::Vec3 drag{-v.x * tuning.dragSideways, -v.y * tuning.dragVertical,
                      -v.z * (tuning.dragForward + tuning.brakeDrag * braking)};
    rb->addForce(t.transformDirection(drag) * wetShare, engine::ForceMode::Acceleration);

    engine::Vec3 w = t.inverseTransformDirection(rb->angularVelocity());
    engine::Vec3 angularDrag{-w.x * tuning.angularDragRollPitch, -w.y * tuning.angularDragYaw,
                             -w.z * tuning.angularDragRollPitch};

    // Thrust at the stern along the level forward, so the nose does not dig in.
    engine::Vec3 forward = t.forward();
    forward.y = 0;
    if (glm::length(forward) > 1e-3f) forward = glm::normalize(forward);
    float throttle = std::clamp(input.throttle, -1.0f, 1.0f);
    if (throttle < 0) throttle *= tuning.reverseShare;
    rb->addForce(forward * (throttle * tuning.thrust * wetShare), engine::ForceMode::Acceleration);

    // Rudder: yaw that grows with speed (reversed when going backwards), and a lean into the turn.
    float steer = std::clamp(input.steer, -1.0f, 1.0f);
    float forwardSpeed = v.z;
    float direction = forwardSpeed < -0.3f ? -1.0f : 1.0f;
    float yaw = steer * direction * (tuning.rudderBase + tuning.rudderPerSpeed * std::abs(forwardSpeed));
    engine::Vec3 turning{0, yaw, -steer * tuning.bankIntoTurn * std::abs(forwardSpeed)};
    rb->addTorque(t.transformDirection(angularDrag + turning) * wetShare, engine::ForceMode::Acceleration);
    (void)dt;
}

void BoatController::update() {
    engine::ParticleSystem* spray = wake.get();
    if (!spray) return;
    float s = std::abs(speed());
    spray->settings().emissionRate = wet_ > 0 && s > 1.5f ? wakeRate * s / 10.0f : 0.0f;
}

} // namespace kits::vehicles
