/*
 * Settles who drives in each fixed step, applies the engine stop, stores the result and passes it
 * to the derived drive. Speedup works beside this as a timed sequence that pushes the body
 * directly, so it acts whoever is driving and even with the engine stopped. The source of the
 * push's size is shared by all vehicles.
 */
#include "kits/vehicles/VehicleController.h"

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

// A function-local static is built on first use, so the source can be set during start-up in any
// order.
std::function<float()>& boostSourceSlot() {
    static std::function<float()> source;
    return source;
}

} // namespace

void VehicleController::setBoostSource(std::function<float()> source) {
    boostSourceSlot() = std::move(source);
}

// An unset source gives 25000; a NaN or infinite result gives 0, so it never reaches the body as a
// force.
float VehicleController::boostSize() {
    const auto& source = boostSourceSlot();
    const float size = source ? source() : 25000.0f;
    return std::isfinite(size) ? size : 0.0f;
}

void VehicleController::Speedup() {
    startSequence(BoostSpeed());
}

engine::Sequence VehicleController::BoostSpeed() {
    // Held as a Ref because the body may be gone by the end of the wait; it is tested again before
    // use.
    engine::Ref<engine::Rigidbody> rb = body();
    co_await engine::waitSeconds(boostDelay);
    if (!rb) co_return;
    const engine::Vec3 velocity = rb->velocity();
    const float length = glm::length(velocity);
    // Written as a negation so that a NaN length also leaves here, before the division.
    if (!(length > restSpeed)) co_return;
    // Dividing by the length leaves pure direction: 25000 on a mass of 10000 adds 2.5 m/s at any
    // speed.
    rb->addForce(velocity / length * boostSize(), engine::ForceMode::Impulse);
}

float VehicleController::speed() const {
    const engine::Rigidbody* rb = body();
    if (!rb) return 0;
    return glm::dot(rb->velocity(), rb->rotation() * engine::Vec3{0, 0, 1});
}

engine::Rigidbody* VehicleController::body() const {
    return getComponent<engine::Rigidbody>();
}

void VehicleController::fixedUpdate() {
    DriveInput input;
    if (externalControl) {
        input = externalInput_;
    } else {
        // A scene that did not hand its settings over still has them on their named object.
        if (!settings && !settingsLookedUp_) {
            // Set before the search, so a scene without that object is searched once and not in
            // every step.
            settingsLookedUp_ = true;
            if (engine::Object* o = host().find("VehicleSettings")) settings = o->getComponent<VehicleSettings>();
        }
        const VehicleSettings* s = settings.get();
        input = PlayerDriveInput::read(host().service<engine::Input>(),
                                       s ? s->style() : MobileControlStyle::Buttons);
    }
    // Comes after both input sources, so it overrides an AI or a replay too; steer and handbrake
    // pass through.
    if (engineStopped_) {
        input.throttle = 0;
        input.brake = 1;
    }
    // Stored after the override, so a recorder sees what was really passed to drive.
    current_ = input;
    drive(input, time().fixedDeltaTime());
}

} // namespace kits::vehicles
