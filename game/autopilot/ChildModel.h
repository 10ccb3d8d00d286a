// One child at the controls: a setting (how old), a habit with the gas, whether it steers by eye,
// and what its own generator makes of them over time: a heading error and a height error that
// drift slowly, the delay of each reaction, and the moments of panic. Advanced once a frame on
// real time (a child reacts in seconds of its own, whatever the game's speed). The same setting
// and seed make the same child, bit for bit.
#pragma once

#include <cstdint>

#include "game/autopilot/ChildRandom.h"
#include "game/autopilot/ChildSetting.h"

namespace autopilot {

class ChildModel {
public:
    ChildModel(ChildSetting setting, std::uint64_t seed);

    // The kind of player a seed stands for, in turn: a normal driver, one who holds the gas
    // down, a cautious one, and one who steers by eye.
    static ThrottleHabit habitForSeed(std::uint64_t seed);
    static bool byEyeForSeed(std::uint64_t seed);

    // Moves the child's drifts and panics on to real time `now` (seconds; never backwards).
    void advance(double now);

    const ChildSetting& setting() const { return setting_; }
    ThrottleHabit habit() const { return habit_; }
    bool byEye() const { return byEye_; }
    // Degrees the child's idea of the way is off (+ left), and metres its idea of its height is off.
    float aimError() const { return static_cast<float>(aim_); }
    float heightError() const { return static_cast<float>(height_); }
    // All keys let go: a panic holds from its start for `panicSeconds`.
    bool panicking() const { return now_ < panicUntil_; }
    int panics() const { return panics_; }
    // The cautious habit's moment off the gas at the start of every second.
    bool offGas() const;
    // Draws how long the next change of mind takes to reach a key (s).
    double reactionDelay();
    // Draws how much longer a steering key stays down than meant (s).
    double overshoot();

private:
    ChildSetting setting_;
    ChildRandom random_;
    ThrottleHabit habit_;
    bool byEye_;
    double now_ = 0;
    bool started_ = false;
    double aim_ = 0;
    double height_ = 0;
    double nextPanic_ = 0;
    double panicUntil_ = -1;
    int panics_ = 0;
};

} // namespace autopilot
