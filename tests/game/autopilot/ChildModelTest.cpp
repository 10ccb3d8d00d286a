// The child model's hands and eyes: reactions arrive late by the setting's delay, steering keys
// come up later still, panics let every key go, the gas habits hold, and the drifting errors
// keep the setting's spread; the same seed makes the same child.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "game/autopilot/ChildHands.h"
#include "game/autopilot/ChildModel.h"
#include "game/autopilot/ChildRandom.h"
#include "tests/support/GameTestHost.h"

using autopilot::ChildHands;
using autopilot::ChildModel;
using autopilot::ChildSetting;
using autopilot::DriveCommand;
using autopilot::DriveWith;
using autopilot::ThrottleHabit;
using engine::Key;
using testsupport::GameTestHost;
using testsupport::kFrame;

namespace {

// A setting with no panics, so a key's timing is the delay's alone.
ChildSetting calm(int years) {
    ChildSetting s = *ChildSetting::forAge(years);
    s.panicEvery = 1e9;
    return s;
}

// Seed 0 is a normal child, 1 full gas, 2 cautious, 3 by eye.
constexpr std::uint64_t kNormal = 0, kFullGas = 1, kCautious = 2;

// Drives the hands for `seconds` with the intent `meant(t)` for `key` and returns, per frame,
// whether the game saw the key held.
struct KeyTrace {
    std::vector<double> at;
    std::vector<bool> held;
    // First time from `from` on when the key reads `down`; -1 if never.
    double firstFrom(double from, bool down) const {
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i] >= from && held[i] == down) return at[i];
        return -1;
    }
};

KeyTrace trace(GameTestHost& host, ChildModel& child, ChildHands& hands, Key key, double seconds,
               const std::function<bool(double)>& meant) {
    KeyTrace out;
    const double start = host.time().realTimeAsDouble();
    while (host.time().realTimeAsDouble() - start < seconds) {
        const double t = host.time().realTimeAsDouble() - start;
        child.advance(host.time().realTimeAsDouble());
        hands.holdKey(key, meant(t));
        host.runFrame(kFrame);
        out.at.push_back(t);
        out.held.push_back(host.service<engine::Input>().getKey(key));
    }
    return out;
}

} // namespace

TEST(ChildModelTest, AChangeReachesTheKeyAfterTheDelayAndASteeringKeyComesUpLater) {
    for (int years : {9, 7, 5}) {
        SCOPED_TRACE(std::to_string(years) + " years");
        const ChildSetting s = calm(years);
        for (const Key key : {Key::Space, Key::E}) {
            GameTestHost host;
            ChildModel child(s, kNormal);
            ChildHands hands(host, child);
            // Meant down from 1 s to 3 s.
            const KeyTrace t = trace(host, child, hands, key, 5, [](double at) { return at >= 1 && at < 3; });
            const double pressed = t.firstFrom(1, true) - 1, released = t.firstFrom(3, false) - 3;
            const double late = key == Key::E ? s.overshoot : 0;
            // One frame for the input to be read on top of the drawn delay.
            EXPECT_GE(pressed, s.delay - s.jitter - 1e-9);
            EXPECT_LE(pressed, s.delay + s.jitter + 2 * kFrame);
            EXPECT_GE(released, s.delay - s.jitter + 0.75 * late - 1e-9);
            EXPECT_LE(released, s.delay + s.jitter + 1.25 * late + 2 * kFrame);
        }
    }
}

// A change of mind that comes back before the first one has reached the key still plays out in
// order, and the key ends where the child last meant it.
TEST(ChildModelTest, QuickChangesReachTheKeyInTheOrderMeant) {
    GameTestHost host;
    ChildModel child(calm(5), kNormal);
    ChildHands hands(host, child);
    // Down for a tenth of a second, far shorter than the half-second delay.
    const KeyTrace t =
        trace(host, child, hands, Key::Space, 3, [](double at) { return at >= 0.5 && at < 0.6; });
    const double down = t.firstFrom(0.5, true);
    ASSERT_GT(down, 0.5 + 0.3);
    EXPECT_GT(t.firstFrom(down, false), down);
    EXPECT_FALSE(t.held.back());
}

TEST(ChildModelTest, APanicLetsEveryKeyGoForASecond) {
    ChildSetting s = calm(7);
    s.panicEvery = 20;
    GameTestHost host;
    ChildModel child(s, kNormal);
    ChildHands hands(host, child);
    const KeyTrace t = trace(host, child, hands, Key::Space, 200, [](double) { return true; });
    // Held all along but for the panics, each one second long.
    int panicFrames = 0;
    for (std::size_t i = 1; i < t.held.size(); ++i)
        panicFrames += t.at[i] > 1 && !t.held[i] ? 1 : 0;
    ASSERT_GT(child.panics(), 3);
    EXPECT_NEAR(panicFrames * kFrame, child.panics() * s.panicSeconds, 2 * kFrame * child.panics());
}

TEST(ChildModelTest, TheGasFollowsTheChildsHabit) {
    const ChildSetting s = calm(9);
    struct Case {
        std::uint64_t seed;
        ThrottleHabit habit;
        // Share of the time the gas is down when the pilot means it half the time.
        double lowest, highest;
    };
    for (const Case c :
         {Case{kNormal, ThrottleHabit::Normal, 0.45, 0.55}, Case{kFullGas, ThrottleHabit::Full, 0.97, 1.0},
          Case{kCautious, ThrottleHabit::Cautious, 0.3, 0.4}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        GameTestHost host;
        ChildModel child(s, c.seed);
        ASSERT_EQ(child.habit(), c.habit);
        ChildHands hands(host, child);
        int down = 0, frames = 0;
        for (double t = 0; t < 60; t += kFrame, ++frames) {
            child.advance(host.time().realTimeAsDouble());
            // Gas meant for five seconds, then five without.
            hands.drive(DriveCommand{.gas = std::fmod(t, 10.0) < 5.0}, DriveWith::Keys);
            host.runFrame(kFrame);
            down += host.service<engine::Input>().getKey(Key::UpArrow) ? 1 : 0;
        }
        const double share = static_cast<double>(down) / frames;
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);
    }
}

// The heading error drifts with the setting's spread and slowly: a second later it is still
// much the same, a minute later it has forgotten.
TEST(ChildModelTest, TheAimErrorDriftsSlowlyWithTheSettingsSpread) {
    for (int years : {9, 7, 5}) {
        SCOPED_TRACE(std::to_string(years) + " years");
        const ChildSetting s = calm(years);
        ChildModel child(s, 11);
        std::vector<double> aim, height;
        for (int frame = 0; frame < 60 * 3000; ++frame) {
            child.advance(frame * kFrame);
            aim.push_back(child.aimError());
            height.push_back(child.heightError());
        }
        auto spread = [](const std::vector<double>& v) {
            double sum = 0, square = 0;
            for (double x : v)
                sum += x, square += x * x;
            const double mean = sum / static_cast<double>(v.size());
            return std::sqrt(square / static_cast<double>(v.size()) - mean * mean);
        };
        auto correlation = [](const std::vector<double>& v, std::size_t lag) {
            double same = 0, square = 0;
            for (std::size_t i = 0; i + lag < v.size(); ++i)
                same += v[i] * v[i + lag], square += v[i] * v[i];
            return same / square;
        };
        EXPECT_NEAR(spread(aim), s.aimSigma, 0.2 * s.aimSigma);
        EXPECT_NEAR(spread(height), s.heightSigma, 0.2 * s.heightSigma);
        EXPECT_GT(correlation(aim, 60), 0.7) << "a second later";
        EXPECT_LT(std::abs(correlation(aim, 60 * 60)), 0.2) << "a minute later";
    }
}

TEST(ChildModelTest, TheSameSeedMakesTheSameChildAndAnotherSeedAnother) {
    auto life = [](std::uint64_t seed) {
        ChildModel child(*ChildSetting::forAge(5), seed);
        std::vector<double> seen;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            child.advance(frame * kFrame);
            seen.push_back(child.aimError());
            seen.push_back(child.heightError());
            seen.push_back(child.panicking() ? 1 : 0);
            if (frame % 30 == 0) seen.push_back(child.reactionDelay());
        }
        return seen;
    };
    EXPECT_EQ(life(7), life(7));
    EXPECT_NE(life(7), life(8));
}

TEST(ChildModelTest, OnlyTheThreeAgesHaveASetting) {
    EXPECT_FALSE(ChildSetting::forAge(6).has_value());
    EXPECT_FALSE(ChildSetting::forAge(0).has_value());
    EXPECT_DOUBLE_EQ(ChildSetting::forAge(9)->delay, 0.15);
    EXPECT_DOUBLE_EQ(ChildSetting::forAge(5)->panicEvery, 30);
}

// The generator's draws have the shape they are used for.
TEST(ChildModelTest, TheGeneratorsDrawsHaveTheirMeanAndSpread) {
    autopilot::ChildRandom random(3);
    double uniform = 0, normal = 0, normalSquare = 0, exponential = 0;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const double u = random.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        uniform += u;
        const double n = random.normal();
        normal += n, normalSquare += n * n;
        exponential += random.exponential(30);
    }
    EXPECT_NEAR(uniform / kDraws, 0.5, 0.01);
    EXPECT_NEAR(normal / kDraws, 0.0, 0.01);
    EXPECT_NEAR(normalSquare / kDraws, 1.0, 0.02);
    EXPECT_NEAR(exponential / kDraws, 30.0, 0.5);
}
