// How a child of a given age handles the controls: how late a change of mind reaches the keys,
// how far off the aim drifts, how long a steering key stays down after it should have come up,
// and how often the child panics and lets everything go. The values are what the levels, pars
// and opponents are tuned against.
#pragma once

#include <optional>

namespace autopilot {

// What the child does with the gas (forward) key.
enum class ThrottleHabit {
    // Holds it down the whole time, braking aside.
    Full,
    // Eases off where the pilot would.
    Normal,
    // Lets go for a moment every second.
    Cautious,
};

struct ChildSetting {
    int years = 7;
    // Seconds from a change of mind to the key changing, and the spread around it (each change
    // draws its own delay, uniform in delay +- jitter).
    double delay = 0.3;
    double jitter = 0.075;
    // Spread of the slowly drifting heading error (degrees) and, in the helicopter, of the height
    // it thinks it holds (metres); how many seconds the drift takes to wander.
    double aimSigma = 6;
    double heightSigma = 0.6;
    double driftSeconds = 4;
    // Extra seconds a steering key stays down after the child meant to let go.
    double overshoot = 0.2;
    // Mean seconds between two panics, and how long a panic lets every key go.
    double panicEvery = 60;
    double panicSeconds = 1;
    // Cautious habit: seconds off the gas at the start of every second.
    double cautiousGap = 0.3;
    // "Steer by eye": the way must be this far off to one side (degrees) before the child steers,
    // and it steers until the way is within `byEyeSettle`.
    double byEyeOff = 25;
    double byEyeSettle = 6;

    // The setting for a 5, 7 or 9 year old; none for another age.
    static std::optional<ChildSetting> forAge(int years);
};

} // namespace autopilot
