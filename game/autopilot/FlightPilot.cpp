#include "game/autopilot/FlightPilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "game/autopilot/RouteLine.h"
#include "game/autopilot/SceneLook.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/HelicopterPlayerController.h"

namespace autopilot {

namespace {

using engine::Key;
using Heliwing::Controllers::HelicopterPlayerController;
using Heliwing::PhysicsModel::HelicopterPhysicsModel;

// A point counts as reached this near (m), or once passed along the leg after it.
constexpr float kReach = 1.5f;
// Turn keys are held beyond this heading error (degrees, after the lead on the turn rate), and
// forward only while facing the point within `kFacing`.
constexpr float kTurnDeadband = 3.0f;
constexpr float kTurnLead = 0.6f;
constexpr float kFacing = 30.0f;
// The lift band around the wanted lift, and the most the height error adds to it.
constexpr float kLiftBand = 0.15f;
constexpr float kHeightCatchUp = 2.0f;
constexpr float kGravity = 9.8f;
// A turret in its sights: nearer than this (m) and within this angle of the nose on the ground.
constexpr float kFireRange = 45.0f;
constexpr float kFireCone = 8.0f;

float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

HelicopterPlayerController* currentHelicopter(engine::Host& host) {
    auto all = host.findObjectsOfType<HelicopterPlayerController>();
    return all.empty() ? nullptr : all.front();
}

} // namespace

FlightPilot::FlightPilot(engine::Host& host, std::vector<engine::Vec3> route)
    : host_(host), hands_(host), route_(std::move(route)) {}

engine::Object* FlightPilot::vehicle() const {
    HelicopterPlayerController* heli = currentHelicopter(host_);
    return heli ? &heli->object() : nullptr;
}

void FlightPilot::step(float) {
    HelicopterPlayerController* heli = currentHelicopter(host_);
    auto* model = heli ? dynamic_cast<HelicopterPhysicsModel*>(heli->PhysicsModel.get()) : nullptr;
    if (!heli || !model || route_.size() < 2) {
        // Between a lost helicopter and its replacement there is nothing to fly.
        release();
        hasLast_ = false;
        return;
    }
    const engine::Vec3 pos = heli->transform().position();
    while (next_ + 1 < route_.size() && reached(flat(pos), next_)) ++next_;
    const engine::Vec3 target = route_[next_];
    const engine::Vec3 to = flat(target - pos);
    engine::Vec3 forward = flat(heli->transform().forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::Vec3{0, 0, 1};
    // + right here: the helicopter's turn keys are named for the turn they give.
    const float error = glm::length(to) > 1e-3f ? -headingError(forward, to) : 0.0f;
    // It keeps turning after the key is let go: steer on where the heading will be in a moment,
    // which also counter-steers an overshoot. The rate is taken per physics step (a frame may
    // run none).
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    const double now = host_.time().fixedTime();
    if (hasLast_ && now > lastStep_) rate_ = wrap(yaw - lastYaw_) / static_cast<float>(now - lastStep_);
    if (!hasLast_ || now > lastStep_) {
        lastYaw_ = yaw;
        lastStep_ = now;
    }
    hasLast_ = true;
    const float lead = error - kTurnLead * rate_;
    hands_.holdKey(Key::E, lead > kTurnDeadband);
    hands_.holdKey(Key::Q, lead < -kTurnDeadband);
    hands_.holdKey(Key::W, std::abs(error) < kFacing && model->hMove.y < 1.0f);
    // Hover lift is the weight at full engine; flying forward dips the nose and the height a
    // little, which the height error makes up for.
    const float wanted = target.y + kGravity / std::max(model->EngineValue(), 0.1f) +
                         std::clamp(target.y - pos.y, -kHeightCatchUp, kHeightCatchUp);
    hands_.holdKey(Key::Space, model->CurrentHeightForce() < wanted - kLiftBand);
    hands_.holdKey(Key::C, model->CurrentHeightForce() > wanted + kLiftBand);
    firing_ = turretInSights(pos, forward);
    hands_.holdKey(Key::LeftControl, firing_);
}

void FlightPilot::release() {
    firing_ = false;
    for (Key k : {Key::Q, Key::E, Key::W, Key::Space, Key::C, Key::LeftControl}) hands_.holdKey(k, false);
}

bool FlightPilot::reached(engine::Vec3 at, std::size_t i) const {
    const engine::Vec3 p = flat(route_[i]);
    if (glm::distance(at, p) < kReach) return true;
    const engine::Vec3 q = flat(route_[i + 1]);
    return i > 0 && glm::dot(at - p, q - p) > 0;
}

bool FlightPilot::turretInSights(engine::Vec3 pos, engine::Vec3 forward) const {
    // The level shown holds the only active "Turrets".
    engine::Object* turrets = host_.find("Turrets");
    if (!turrets) return false;
    for (engine::Transform* child : turrets->transform().children()) {
        const engine::Object& turret = child->object();
        if (!turret.activeInHierarchy()) continue;
        const engine::Vec3 to = flat(turret.transform().position() - pos);
        if (glm::length(to) > kFireRange) continue;
        if (std::abs(headingError(forward, to)) < kFireCone) return true;
    }
    return false;
}

} // namespace autopilot
