#include "game/autopilot/ChildModel.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

// The drifts move on in steps no longer than this (s), so a slow frame drifts as a quick one.
constexpr double kDriftStep = 1.0 / 60.0;

} // namespace

ThrottleHabit ChildModel::habitForSeed(std::uint64_t seed) {
    switch (seed % 4) {
    case 1:
        return ThrottleHabit::Full;
    case 2:
        return ThrottleHabit::Cautious;
    default:
        return ThrottleHabit::Normal;
    }
}

bool ChildModel::byEyeForSeed(std::uint64_t seed) {
    return seed % 4 == 3;
}

ChildModel::ChildModel(ChildSetting setting, std::uint64_t seed)
    : setting_(setting), random_(seed), habit_(habitForSeed(seed)), byEye_(byEyeForSeed(seed)) {
    // Each child starts somewhere in its drift, not dead on.
    aim_ = setting_.aimSigma * random_.normal();
    height_ = setting_.heightSigma * random_.normal();
}

void ChildModel::advance(double now) {
    if (!started_) {
        started_ = true;
        now_ = now;
        nextPanic_ = now + random_.exponential(setting_.panicEvery);
        return;
    }
    // The errors wander as an Ornstein-Uhlenbeck drift: they keep their spread and take about
    // `driftSeconds` to forget where they were.
    const double tau = std::max(setting_.driftSeconds, 0.1);
    while (now_ < now - 1e-12) {
        const double dt = std::min(kDriftStep, now - now_);
        const double keep = std::exp(-dt / tau), push = std::sqrt(1 - keep * keep);
        aim_ = aim_ * keep + setting_.aimSigma * push * random_.normal();
        height_ = height_ * keep + setting_.heightSigma * push * random_.normal();
        now_ += dt;
        if (now_ >= nextPanic_) {
            panicUntil_ = now_ + setting_.panicSeconds;
            ++panics_;
            nextPanic_ = panicUntil_ + random_.exponential(setting_.panicEvery);
        }
    }
}

bool ChildModel::offGas() const {
    return habit_ == ThrottleHabit::Cautious && now_ - std::floor(now_) < setting_.cautiousGap;
}

double ChildModel::reactionDelay() {
    return std::max(0.0, setting_.delay + random_.uniform(-setting_.jitter, setting_.jitter));
}

double ChildModel::overshoot() {
    return std::max(0.0, setting_.overshoot * random_.uniform(0.75, 1.25));
}

} // namespace autopilot
