// The fixed step, the time scale and the frame clocks.
#include <gtest/gtest.h>

#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Keeps only the latest delta read in each callback, so a test can compare what the same call
// answers in fixedUpdate and in update.
struct Clock : Behaviour {
    int fixedSteps = 0;
    float deltaInFixed = 0;
    float deltaInUpdate = 0;
    void fixedUpdate() override {
        ++fixedSteps;
        deltaInFixed = time().deltaTime();
    }
    void update() override { deltaInUpdate = time().deltaTime(); }
};

TEST(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        double seconds;
        int expectedSteps;
    };
    // The step is 0.02 s of scaled time, so scale 1.5 over one second gives 1.5 / 0.02 = 75 steps,
    // and scale 0 gives none while real time still runs.
    for (const Case& c : {Case{1.0f, 1.0, 50}, Case{1.5f, 1.0, 75}, Case{0.0f, 1.0, 0}, Case{0.5f, 2.0, 50}}) {
        TestHost host;
        auto& clock = host.createObject("clock").addComponent<Clock>();
        host.time().setTimeScale(c.scale);
        host.advanceSeconds(c.seconds);
        EXPECT_NEAR(clock.fixedSteps, c.expectedSteps, 1) << "scale " << c.scale;
        EXPECT_NEAR(host.time().realtimeSinceStartup(), c.seconds, 1e-3);
        EXPECT_NEAR(host.time().time(), c.seconds * c.scale, 1e-3);
    }
}

TEST(TimeTest, FrameTimeReadsTheFixedStepInsideAFixedStep) {
    TestHost host;
    auto& clock = host.createObject("clock").addComponent<Clock>();
    host.time().setTimeScale(2.0f);
    // A 0.05 s frame at scale 2 is 0.1 s of game time, which update sees whole and fixedUpdate
    // sees in steps of 0.02.
    host.advanceFrames(3, 0.05);
    EXPECT_FLOAT_EQ(clock.deltaInFixed, 0.02f);
    EXPECT_FLOAT_EQ(clock.deltaInUpdate, 0.1f);
    EXPECT_FLOAT_EQ(host.time().unscaledDeltaTime(), 0.05f);
    EXPECT_NEAR(host.time().smoothDeltaTime(), 0.1f, 0.06f);
}

TEST(TimeTest, ASlowFrameCannotSpiral) {
    TestHost host;
    auto& clock = host.createObject("clock").addComponent<Clock>();
    host.time().setMaxFixedStepsPerFrame(8);
    // Without limits, five seconds would need 250 steps of 0.02 s; the cap stops at 8.
    host.runFrame(5.0);
    EXPECT_EQ(clock.fixedSteps, 8);
    EXPECT_LE(host.time().time(), host.time().maximumDeltaTime() + 1e-6f);
}

} // namespace
