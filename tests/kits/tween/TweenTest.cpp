// The tweening facility on a headless host: eased progress, positions and angles at chosen
// times for each loop type, speeds, delays, game time, and tweens ending with their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "kits/tween/Tween.h"
#include "tests/support/TestHost.h"

using namespace engine;
using namespace kits::tween;
using testsupport::TestHost;

namespace {

// Checks the easing curves first as plain functions of progress, then whole tweens running on
// objects of a headless host. Each tween test starts its tweens through Tween, advances the host
// by chosen times and reads the transforms back, so the host's clock is what moves the objects.
// The fixture owns the host, which gives each test its own objects and its own time. Expected
// positions follow from start, target and duration, and take the progress as linear where no
// easing is named.
struct EaseCase {
    EaseType type;
    float t;
    float expected;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidValues) {
    // The values follow from the curve formulas: easeInOutQuad at 0.25 is 2 * 0.0625 = 0.125, and
    // easeInBounce at 0.5 mirrors easeOutBounce, 1 - 0.765625 = 0.234375. The back curves leave
    // the range even half way: easeInBack gives about -0.088.
    const EaseCase cases[] = {
        {EaseType::linear, 0.5f, 0.5f},          {EaseType::linear, 0.2f, 0.2f},
        {EaseType::easeInQuad, 0.5f, 0.25f},     {EaseType::easeOutQuad, 0.5f, 0.75f},
        {EaseType::easeInOutQuad, 0.25f, 0.125f}, {EaseType::easeInOutQuad, 0.75f, 0.875f},
        {EaseType::easeInCubic, 0.5f, 0.125f},   {EaseType::easeOutCubic, 0.5f, 0.875f},
        {EaseType::easeInOutCubic, 0.25f, 0.0625f},
        {EaseType::easeInSine, 0.5f, 1 - std::cos(math::pi / 4)},
        {EaseType::easeOutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {EaseType::easeInBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {EaseType::easeOutBack, 0.5f, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {EaseType::easeOutBounce, 0.5f, 0.765625f}, {EaseType::easeInBounce, 0.5f, 0.234375f},
        {EaseType::easeOutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ease(c.type, c.t), c.expected, 1e-4f) << "type " << static_cast<int>(c.type) << " at " << c.t;

    // Walks the enum by its integer values up to easeInOutBounce, so a curve declared after that
    // one would not be visited.
    for (int type = 0; type <= static_cast<int>(EaseType::easeInOutBounce); ++type) {
        const auto e = static_cast<EaseType>(type);
        EXPECT_FLOAT_EQ(ease(e, 0), 0) << type;
        EXPECT_FLOAT_EQ(ease(e, 1), 1) << type;
        EXPECT_FLOAT_EQ(ease(e, -3), 0) << "clamped before the start, type " << type;
        EXPECT_FLOAT_EQ(ease(e, 4), 1) << "clamped after the end, type " << type;
    }
    // The families that must stay inside the range do; back really overshoots.
    for (float t = 0; t <= 1; t += 0.01f) {
        // The 1e-5 slack is for float rounding near 0 and 1, where these curves touch the limits.
        for (EaseType e : {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce,
                           EaseType::easeInOutQuad, EaseType::easeInOutSine}) {
            EXPECT_GE(ease(e, t), -1e-5f);
            EXPECT_LE(ease(e, t), 1 + 1e-5f);
        }
    }
    // At 0.2 the curve is 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046; easeOutBack at 0.8
    // mirrors it at about 1.046.
    EXPECT_LT(ease(EaseType::easeInBack, 0.2f), 0);
    EXPECT_GT(ease(EaseType::easeOutBack, 0.8f), 1);
}

// The in-out back curve is the usual piecewise one with the overshoot constant scaled by 1.525, so
// it pulls back and overshoots by about 10 % like the in and out curves (the plain constant gives 5 %).
TEST(EaseTest, InOutBackFollowsTheStandardCurveAndOvershootsByATenth) {
    const double c = 1.70158 * 1.525;
    const auto standard = [c](double x) {
        return x < 0.5 ? std::pow(2 * x, 2) * ((c + 1) * 2 * x - c) / 2
                       : (std::pow(2 * x - 2, 2) * ((c + 1) * (2 * x - 2) + c) + 2) / 2;
    };
    for (float t : {0.05f, 0.1f, 0.2f, 0.3f, 0.45f, 0.5f, 0.55f, 0.7f, 0.8f, 0.9f, 0.95f})
        EXPECT_NEAR(ease(EaseType::easeInOutBack, t), standard(t), 1e-5) << "at " << t;

    float lowest = 0, highest = 1;
    for (int i = 0; i <= 1000; ++i) {
        const float v = ease(EaseType::easeInOutBack, static_cast<float>(i) / 1000);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_FLOAT_EQ(ease(EaseType::easeInOutBack, 0.5f), 0.5f);
}

struct TweenTest : ::testing::Test {
    TestHost host;
    Object& thing(Vec3 at = {0, 0, 0}) {
        Object& o = host.createObject("Thing");
        o.transform().setPosition(at);
        return o;
    }
};

TEST_F(TweenTest, PingPongMovesThereAndBackAndTurnsAtTheEnds) {
    Object& o = thing({0, 2, 0});
    // Only y is given, so the run goes from 2 to 3 and x and z must keep their values.
    Tweener& t = Tween::MoveTo(o, TweenArgs{.y = 3, .time = 1, .islocal = true, .loopType = LoopType::pingPong});
    struct Sample {
        double at;
        float y;
        bool back;
    };
    // Times since the start, cumulated.
    const Sample samples[] = {{0.5, 2.5f, false}, {1.05, 2.95f, true}, {1.25, 2.75f, true},
                              {2.05, 2.05f, false}, {2.5, 2.5f, false}, {3.5, 2.5f, true}};
    double elapsed = 0;
    for (const Sample& s : samples) {
        // The sample times count from the start, so the host is advanced by the difference: 0.5 s,
        // then 0.55 s, then 0.2 s.
        host.advanceSeconds(s.at - elapsed);
        elapsed = s.at;
        // One way takes 1 s, so 1.05 s is 0.05 s into the way back (3 - 0.05 = 2.95) and 2.05 s is
        // 0.05 s into the second way out.
        EXPECT_NEAR(o.transform().localPosition().y, s.y, 1e-3f) << "at " << s.at;
        EXPECT_EQ(t.reversed(), s.back) << "at " << s.at;
    }
    EXPECT_FLOAT_EQ(o.transform().position().x, 0) << "untouched axes stay";
}

TEST_F(TweenTest, LoopStartsOverAndNoLoopStopsAtTheTargetAndRemovesItself) {
    Object& looped = thing();
    Tween::MoveTo(looped, TweenArgs{.x = 4, .time = 1, .loopType = LoopType::loop});
    Object& once = thing({1, 0, 0});
    int completed = 0;
    // The Ref is held to see the tweener go: it tests false once the tween has been removed.
    Ref<Tweener> single(Tween::MoveTo(once, TweenArgs{.x = 5, .z = -2, .time = 2, .oncomplete = [&] { ++completed; }}));

    host.advanceSeconds(1.25);
    EXPECT_NEAR(looped.transform().position().x, 1.0f, 1e-3f) << "a quarter into the second run";
    EXPECT_NEAR(once.transform().position().x, 1 + 4 * 0.625f, 1e-3f);
    host.advanceSeconds(1.0);
    // After 2.25 s the loop is a quarter into its third run, so x reads 1 again, while the 2 s
    // tween is already over.
    EXPECT_NEAR(looped.transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(once.transform().position(), Vec3(5, 0, -2)) << "lands exactly on the target";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(single) << "a finished tween leaves its object";
    host.advanceSeconds(1.0);
    EXPECT_EQ(completed, 1);
    // Also shows that the finished tween on the other object did not take this one with it.
    EXPECT_EQ(Tween::Count(looped), 1) << "a loop never ends";
}

TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistanceAndEaseShapesTheWay) {
    Object& o = thing();
    // The distance from the origin to (6, 0, 8) is 10, so speed 5 gives 2 s. With the 99 s of time
    // the object would hardly have moved after one second.
    Tweener& t = Tween::MoveTo(o, TweenArgs{.x = 6, .z = 8, .time = 99, .speed = 5, .easeType = EaseType::easeInQuad});
    host.advanceSeconds(1.0);
    EXPECT_FLOAT_EQ(t.duration(), 2.0f) << "10 m at 5 m/s; speed wins over time";
    // One of two seconds is progress 0.5, which easeInQuad turns into 0.25: x is 1.5 and z is 2.
    EXPECT_NEAR(o.transform().position().x, 6 * 0.25f, 1e-3f);
    EXPECT_NEAR(o.transform().position().z, 8 * 0.25f, 1e-3f);
}

TEST_F(TweenTest, RotationsPastAFullTurnSpinAndRepeat) {
    Object& o = thing();
    // The target is three whole turns away, the same pose as the start, so a tween taking the
    // shortest way would not move at all.
    Tween::RotateTo(o, TweenArgs{.y = -1080, .time = 0.8f, .easeType = EaseType::linear, .loopType = LoopType::loop});
    struct Sample {
        double at;
        float yaw;
    };
    // -1350 deg/s: 0.1 s -> -135 (225), 0.2 s -> -270 (90), 0.5 s -> -675 (45), 0.9 s -> -135 again.
    const Sample samples[] = {{0.1, 225}, {0.2, 90}, {0.5, 45}, {0.9, 225}};
    double elapsed = 0;
    for (const Sample& s : samples) {
        host.advanceSeconds(s.at - elapsed, 1.0 / 100);
        elapsed = s.at;
        EXPECT_NEAR(o.transform().eulerAngles().y, s.yaw, 0.05f) << "at " << s.at;
    }

    Object& spinner = thing();
    // 150000 degrees at 300 degrees per second make a run of 500 s, so the 0.5 s below stay well
    // inside the first run.
    Tween::RotateTo(spinner, TweenArgs{.x = -150000, .speed = 300, .islocal = true, .loopType = LoopType::loop});
    host.advanceSeconds(0.5, 1.0 / 100);
    // 150 degrees down the negative way: pitch -150 is the same rotation as yaw 180, pitch -30, roll 180.
    const Quat expected = math::euler(-150, 0, 0);
    // Compares the angle between the two rotations, because the same rotation can be written with
    // different Euler angles.
    EXPECT_LT(math::angle(spinner.transform().localRotation(), expected), 0.1f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItBegins) {
    Object& o = thing();
    Tween::MoveTo(o, TweenArgs{.x = 10, .time = 1, .delay = 0.5f});
    host.advanceSeconds(0.25);
    // Moved during the delay, which tells the two possible starts apart: half way to 10 is 6 from
    // here but 5 from the place where the tween was created.
    o.transform().setPosition({2, 0, 0});
    host.advanceSeconds(0.25);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-3f) << "nothing moves during the delay";
    host.advanceSeconds(0.5);
    EXPECT_NEAR(o.transform().position().x, 6, 1e-3f) << "half way from where it was when it started";
}

TEST_F(TweenTest, RunsOnGameTimeAndLocalTweensFollowTheParent) {
    Object& parent = thing({100, 0, 0});
    Object& child = host.createObject("Child", &parent.transform());
    Tween::MoveTo(child, TweenArgs{.y = 2, .time = 1, .islocal = true});
    // With the time scale at 0 the second that follows adds nothing to the tween.
    host.time().setTimeScale(0);
    host.advanceSeconds(1);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 0) << "paused";
    host.time().setTimeScale(2);
    // 0.25 s at scale 2 are 0.5 s of game time, half of the one second run, so y is half of 2.
    host.advanceSeconds(0.25);
    EXPECT_NEAR(child.transform().localPosition().y, 1, 1e-3f) << "twice as fast";
    // The local tween leaves the child under its parent, so the world x is still the parent's 100.
    EXPECT_NEAR(child.transform().position().x, 100, 1e-3f);
}

TEST_F(TweenTest, ATweenEndsWithItsObjectAndLeavesOthersRunning) {
    Object& doomed = thing();
    Object& survivor = thing();
    Ref<Tweener> gone(Tween::MoveTo(doomed, TweenArgs{.x = 5, .time = 1, .loopType = LoopType::pingPong}));
    Tween::MoveTo(survivor, TweenArgs{.x = 5, .time = 1});
    host.advanceSeconds(0.2);
    // Destroyed at 0.2 s in the middle of a pingPong tween, which would not have ended by itself.
    host.destroy(doomed);
    host.advanceSeconds(0.3);
    EXPECT_FALSE(gone);
    EXPECT_NEAR(survivor.transform().position().x, 2.5f, 1e-3f);

    // Stopped at 0.5 s of its one second; had it gone on, x would be 4 after the next 0.3 s.
    Tween::Stop(survivor);
    host.advanceSeconds(0.3);
    EXPECT_NEAR(survivor.transform().position().x, 2.5f, 1e-3f) << "stopped where it was";
    EXPECT_EQ(Tween::Count(survivor), 0);
}

} // namespace
