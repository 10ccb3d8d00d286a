// What drives a vehicle for one physics step, from the player, an AI driver or a replay.
#pragma once

namespace kits::vehicles {

struct DriveInput {
    // -1..1: forward gas; negative brakes while rolling forward and reverses once stopped.
    float throttle = 0;
    // 0..1: brakes on every wheel, whatever the throttle.
    float brake = 0;
    // -1..1, positive to the right.
    float steer = 0;
    bool handbrake = false;

    bool operator==(const DriveInput&) const = default;
};

} // namespace kits::vehicles
