/*
 * Each physics step fixedUpdate picks the external input or the player's, eases the player's
 * steering, applies the engine stop and passes the stored result to the subclass's drive. Speedup
 * runs apart from that chain: its sequence waits, then pushes the body directly, with a size from
 * one source shared by all vehicles.
 */
#include "kits/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/PlayerDriveInput.h"

namespace kits::vehicles {
namespace {

std::function<float()>& boostSourceSlot() {
    static std::function<float()> source;
    return source;
}

} // namespace

void VehicleController::setBoostSource(std::function<float()> source) {
    boostSourceSlot() = std::move(source);
}

float VehicleController::boostSize() {
    const auto& source = boostSourceSlot();
    const float size = source ? source() : 25000.0f;
    // An infinite or NaN size becomes 0, so the impulse is zero instead of spoiling the body's
    // velocity.
    return std::isfinite(size) ? size : 0.0f;
}

void VehicleController::Speedup() {
    startSequence(BoostSpeed());
}

engine::Sequence VehicleController::BoostSpeed() {
    engine::Ref<engine::Rigidbody> rb = body();
    co_await engine::waitSeconds(boostDelay);
    // The body may have gone during the wait, so the reference is tested after it.
    if (!rb) co_return;
    const engine::Vec3 velocity = rb->velocity();
    const float length = glm::length(velocity);
    // Written as a negation so that a NaN speed also stops here; the division below never meets a
    // zero length.
    if (!(length > restSpeed)) co_return;
    rb->addForce(velocity / length * boostSize(), engine::ForceMode::Impulse);
}

void VehicleController::PlaceAt(const engine::Vec3& position, const engine::Quat& rotation) {
    transform().setPositionAndRotation(position, rotation);
    if (engine::Rigidbody* rb = body()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
        rb->wakeUp();
    }
    keySteer_.reset();
}

float VehicleController::speed() const {
    const engine::Rigidbody* rb = body();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), rb->rotation() * engine::Vec3{0, 0, 1});
}

engine::Rigidbody* VehicleController::body() const {
    return getComponent<engine::Rigidbody>();
}

float VehicleController::overshootShare(float steer, engine::Vec3 forward, float speed) const {
    const OvershootEase& e = overshootEase;
    const engine::Vec3 f{forward.x, 0, forward.z}, w{wayAhead.x, 0, wayAhead.z};
    if (!(speed >= e.minSpeed) || glm::length(w) < 1e-3f || glm::length(f) < 1e-3f || !std::isfinite(steer)) return 1;
    // Of the same sign as a steer that turns the car further away from the way.
    const float off = glm::degrees(std::atan2(f.x * w.z - f.z * w.x, glm::dot(f, w)));
    if (steer * off <= 0) return 1;
    // With the defaults, 11 degrees off gives t = (11 - 4) / 14 = 0.5 and a share of 1 - 0.95 *
    // 0.5 = 0.525. A span of zero or less becomes a step at freeDegrees, which avoids dividing by
    // it.
    const float span = e.fullDegrees - e.freeDegrees;
    const float t = span > 0 ? std::clamp((std::abs(off) - e.freeDegrees) / span, 0.0f, 1.0f)
                             : (std::abs(off) > e.freeDegrees ? 1.0f : 0.0f);
    return 1.0f + (e.least - 1.0f) * t;
}

void VehicleController::fixedUpdate() {
    DriveInput input;
    const float dt = time().fixedDeltaTime();
    if (externalControl) {
        input = externalInput_;
        // Handed back to the player, the wheel starts straight.
        keySteer_.reset();
    } else {
        // A scene that did not hand its settings over still has them on their named object.
        if (!settings && !settingsLookedUp_) {
            // Set before the search, so a scene without the object is searched once and not every
            // step.
            settingsLookedUp_ = true;
            if (engine::Object* o = host().find("VehicleSettings")) settings = o->getComponent<VehicleSettings>();
        }
        const VehicleSettings* s = settings.get();
        const PlayerDriveInput::Parts parts =
            PlayerDriveInput::readParts(host().service<engine::Input>(), s ? s->style() : MobileControlStyle::Buttons);
        input = parts.drive;
        keySteer_.tuning = keySteering;
        // The on/off steering is swung by keySteer_ before it joins the steer from parts.drive;
        // the sum is clamped first, so the easing works on a value in -1..1.
        input.steer = std::clamp(input.steer + keySteer_.step(parts.onOffSteer, speed(), dt), -1.0f, 1.0f);
        input.steer *= overshootShare(input.steer, transform().forward(), speed());
    }
    // Placed after both branches so that the stop overrides an external driver as well; steering
    // still gets through.
    if (engineStopped_) {
        input.throttle = 0;
        input.brake = 1;
    }
    current_ = input;
    drive(input, dt);
}

} // namespace kits::vehicles
