/*
 * Turns a DriveInput into engine force, brake and steering for the wheels of a WheelSet. drive()
 * settles whether the gas pulls or brakes, shares the forces out over the wheels, swings the
 * steering toward its target and then runs the stranding watch. That watch remembers the last spot
 * where the car stood properly and calls ResetCar() once the car has been stuck long enough. The
 * steering angle and the stranded time live on between steps, so a reset and PlaceAt() both clear
 * them. update() only copies wheel poses to the visuals.
 */
#include "kits/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace kits::vehicles {
namespace {

// Stops exactly at the target instead of stepping past it; maxStep must not be negative.
float approach(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

} // namespace

void CarController::awake() {
    wheels_ = getComponent<engine::WheelSet>();
}

engine::WheelSet* CarController::wheels() const {
    // A wheel set added after the controller is found on first use.
    if (!wheels_) wheels_ = getComponent<engine::WheelSet>();
    return wheels_.get();
}

// Reversing narrows the lock too, as the size of the speed counts. With the defaults, 4.5 m/s is
// half of top speed: 28 - 18 * 0.5 = 19 degrees. A topSpeed of 0 or less keeps the full lock.
float CarController::steerLock() const {
    const float fraction = tuning.topSpeed > 0 ? std::clamp(std::abs(speed()) / tuning.topSpeed, 0.0f, 1.0f) : 0.0f;
    return tuning.maxSteerAngle + (tuning.highSpeedSteerAngle - tuning.maxSteerAngle) * fraction;
}

// The curve's fractions must rise from entry to entry, since the first one not below the current
// fraction ends the segment. With the defaults, 5.85 m/s is fraction 0.65, midway between 0.5 and
// 0.8: share 0.75, so 4.5 m/s^2. Rolling backwards counts as standstill.
float CarController::engineAcceleration(float forwardSpeed) const {
    if (tuning.topSpeed <= 0) return 0;
    const float fraction = std::max(forwardSpeed, 0.0f) / tuning.topSpeed;
    const auto& curve = tuning.torqueCurve;
    if (fraction >= curve.back()[0]) return 0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (fraction > curve[i][0]) continue;
        const float span = curve[i][0] - curve[i - 1][0];
        // Two points at the same fraction form a step: the later share is taken, and nothing is
        // divided by zero.
        const float t = span > 0 ? (fraction - curve[i - 1][0]) / span : 1.0f;
        return tuning.driveAcceleration * (curve[i - 1][1] + (curve[i][1] - curve[i - 1][1]) * t);
    }
    return 0;
}

void CarController::drive(const DriveInput& input, float dt) {
    engine::WheelSet* set = wheels();
    engine::Rigidbody* rb = body();
    if (!set || !rb) return;
    const float mass = rb->mass();
    const float v = speed();
    // The finite check comes first because clamp lets NaN through, and it would spread into the
    // wheel forces and the stored steering angle.
    const float throttle = std::clamp(std::isfinite(input.throttle) ? input.throttle : 0.0f, -1.0f, 1.0f);
    const float steer = std::clamp(std::isfinite(input.steer) ? input.steer : 0.0f, -1.0f, 1.0f);
    float brake = std::clamp(std::isfinite(input.brake) ? input.brake : 0.0f, 0.0f, 1.0f);

    // Gas against the way the car rolls is the brake; from (nearly) still it drives that way.
    float pull = 0; // m/s^2 along forward
    if (throttle > 0) {
        if (v < -tuning.reverseBelowSpeed)
            brake = std::max(brake, throttle);
        else
            pull = throttle * engineAcceleration(v);
    } else if (throttle < 0) {
        // Reverse pull fades evenly to nothing at reverseTopSpeed: with the defaults, full reverse
        // at 1.75 m/s gives 6 * 0.5 = 3 m/s^2.
        if (v > tuning.reverseBelowSpeed)
            brake = std::max(brake, -throttle);
        else if (-v < tuning.reverseTopSpeed)
            pull = throttle * tuning.driveAcceleration * (1.0f - std::max(-v, 0.0f) / tuning.reverseTopSpeed);
    }
    // Any braking cuts the engine, so the two never work against each other.
    if (brake > 0) pull = 0;

    int driven = 0;
    for (int i = 0; i < set->wheelCount(); ++i)
        if (set->wheel(i).steered ? tuning.driveFront : tuning.driveRear) ++driven;
    // Multiplying by mass turns the acceleration into a force, and dividing by the driven wheels
    // keeps the total the same for two or four of them. With none driven it stays 0.
    const float perWheelPull = driven > 0 ? pull * mass / static_cast<float>(driven) : 0.0f;
    const float wheels = static_cast<float>(std::max(set->wheelCount(), 1));
    // The larger of the two applies, not their sum: full brake is 9 m/s^2 with the defaults, not
    // 10. Coasting drag also acts with the gas down once the engine gives no pull, as at top
    // speed.
    const float footBrake = (pull == 0 ? std::max(brake * tuning.brakeDeceleration, tuning.coastDeceleration) : 0.0f) *
                            mass / wheels;
    const float handbrake = input.handbrake ? tuning.handbrakeDeceleration * mass / wheels : 0.0f;

    const float lock = steerLock();
    const float target = steer * lock;
    // The quicker return rate applies when the target is nearer straight or on the other side. In
    // a 0.02 s step the defaults allow 3.2 degrees outward and 5.2 back.
    const float rate = (std::abs(target) < std::abs(steerAngle_) || target * steerAngle_ < 0) ? tuning.steerReturnSpeed
                                                                                            : tuning.steerSpeed;
    // The lock may have narrowed since the last step, so the outer clamp pulls in an angle that is
    // now too wide.
    steerAngle_ = std::clamp(approach(steerAngle_, target, rate * dt), -lock, lock);

    for (int i = 0; i < set->wheelCount(); ++i) {
        const bool front = set->wheel(i).steered;
        const bool drives = front ? tuning.driveFront : tuning.driveRear;
        // Wheels that are not driven or not steered get an explicit 0, so no earlier value stays
        // on them.
        set->setEngineForce(i, drives ? perWheelPull : 0.0f);
        set->setBrake(i, footBrake + (front ? 0.0f : handbrake));
        set->setSteering(i, front ? steerAngle_ : 0.0f);
    }
    // A body at rest may be asleep in the physics simulation, and gas or steering has to rouse it.
    if (throttle != 0 || steer != 0) rb->wakeUp();
    watchForStranding(dt);
}

// Adds up the time the car is tipped or hung up; a single step in which it is neither starts the
// count again.
void CarController::watchForStranding(float dt) {
    engine::Rigidbody* rb = body();
    engine::WheelSet* set = wheels();
    if (!rb || !set || rb->isKinematic()) {
        stranded_ = 0;
        return;
    }
    const engine::Vec3 up = rb->rotation() * engine::Vec3{0, 1, 0};
    // up.y is the cosine of the lean, so a smaller value means a greater tilt: the default 65
    // degrees gives about 0.42.
    const bool tipped = up.y < std::cos(glm::radians(tuning.resetTiltDegrees));
    const int grounded = set->groundedCount();
    // Resting on its belly or a side with wheels in the air: it cannot drive away.
    // Leaning on its body with a wheel off the ground counts too.
    const bool leaning = up.y < std::cos(glm::radians(15.0f));
    // On four wheels, a nearly still car is hung up with two or fewer on the ground, or with three
    // when it leans more than 15 degrees.
    const bool hungUp = glm::length(rb->velocity()) < 0.3f &&
                        (grounded < set->wheelCount() - 1 || (leaning && grounded < set->wheelCount()));
    if (!tipped && grounded == set->wheelCount()) {
        lastGoodPosition_ = transform().position();
        lastGoodRotation_ = transform().rotation();
        hasLastGood_ = true;
    }
    stranded_ = (tipped || hungUp) ? stranded_ + dt : 0.0f;
    if (stranded_ >= tuning.resetDelay) {
        // Upside down it is turned over where it lies; hung up on something, lifting it there
        // would only drop it back, so it goes back to where it last stood on all its wheels.
        if (!tipped && hasLastGood_) transform().setPosition(lastGoodPosition_);
        // ResetCar() lifts the car from its current position, so the move back has to come first.
        ResetCar();
    }
}

// Keeps only the level part of the heading, so pitch and roll are dropped while the car still
// faces its old way.
void CarController::ResetCar() {
    engine::Rigidbody* rb = body();
    if (!rb) return;
    engine::Vec3 forward = rb->rotation() * engine::Vec3{0, 0, 1};
    forward.y = 0;
    // Nose straight up or down: the roof's direction tells which way it was going.
    if (glm::length(forward) < 0.1f) {
        forward = rb->rotation() * engine::Vec3{0, 1, 0};
        forward.y = 0;
    }
    // normalize needs a vector with some length, so +z is the last resort.
    if (glm::length(forward) < 0.1f) forward = engine::Vec3{0, 0, 1};
    const engine::Quat upright = engine::math::lookRotation(glm::normalize(forward));
    transform().setPositionAndRotation(transform().position() + engine::Vec3{0, tuning.resetLift, 0}, upright);
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    if (engine::WheelSet* set = wheels()) set->resetWheels();
    steerAngle_ = 0;
    stranded_ = 0;
    ++resets_;
}

void CarController::PlaceAt(const engine::Vec3& position, const engine::Quat& rotation) {
    // The base class moves the car before the wheels are reset; unlike ResetCar(), this does not
    // add to the reset count.
    VehicleController::PlaceAt(position, rotation);
    if (engine::WheelSet* set = wheels()) set->resetWheels();
    steerAngle_ = 0;
    stranded_ = 0;
}

void CarController::update() {
    engine::WheelSet* set = wheels();
    if (!set) return;
    // The two lists may differ in length; only indices found in both are used.
    const int n = std::min(set->wheelCount(), static_cast<int>(wheelVisuals.size()));
    for (int i = 0; i < n; ++i) {
        engine::Object* visual = wheelVisuals[static_cast<std::size_t>(i)].get();
        if (!visual) continue;
        visual->transform().setLocalPosition(set->wheelLocalPosition(i));
        visual->transform().setLocalRotation(set->wheelLocalRotation(i));
    }
}

} // namespace kits::vehicles
