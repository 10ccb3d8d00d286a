// How a toy car drives. Forces are given as accelerations of the whole car (m/s^2), so one
// tuning feels the same on a light or a heavy chassis. The defaults make a forgiving child's
// car: brisk off the line, 9 m/s flat out, firm brakes, a wide lock that narrows with speed.
#pragma once

#include <array>

namespace kits::vehicles {

struct CarTuning {
    float topSpeed = 9.0f;          // m/s forward
    float reverseTopSpeed = 3.5f;   // m/s backwards
    float driveAcceleration = 6.0f; // m/s^2 from the engine at low speed
    // Engine pull against the fraction of top speed: (fraction, share of driveAcceleration),
    // linear in between, nothing at or past top speed.
    std::array<std::array<float, 2>, 4> torqueCurve{{{0.0f, 1.0f}, {0.5f, 0.9f}, {0.8f, 0.6f}, {1.0f, 0.0f}}};
    bool driveFront = true;
    bool driveRear = true;
    float brakeDeceleration = 9.0f;    // m/s^2 with the brake full on
    float handbrakeDeceleration = 7.0f; // m/s^2, rear wheels only
    float coastDeceleration = 1.0f;    // m/s^2 rolling resistance with no gas
    // Below this speed (m/s) "brake" reverses instead.
    float reverseBelowSpeed = 0.5f;
    float maxSteerAngle = 28.0f;       // degrees at a standstill
    float highSpeedSteerAngle = 10.0f; // degrees at top speed
    float steerSpeed = 160.0f;         // degrees per second toward the lock
    float steerReturnSpeed = 260.0f;   // degrees per second back to straight
    // Upside down, on its side or hung up with no wheel on the ground for this long, the car is
    // put back on its wheels, lifted by resetLift metres.
    float resetDelay = 3.0f;
    float resetLift = 0.15f;
    // Counts as not on its wheels when its up leans further than this from the world's up.
    float resetTiltDegrees = 65.0f;
};

} // namespace kits::vehicles
