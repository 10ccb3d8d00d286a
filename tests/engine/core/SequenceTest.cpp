// Timed sequences and delayed calls: clocks, resume points, and how they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Puts updates and sequence marks into one list, so a test can read where in the frame a sequence
// resumed.
struct Runner : Behaviour {
    std::vector<std::string> marks;
    std::function<void()> onUpdate;
    void update() override {
        marks.push_back("update");
        if (onUpdate) onUpdate();
    }
};

// Waits once on the chosen clock. The text before the wait shows that the sequence began, the text
// after it that the wait ended. The runner is held by reference and must outlive the sequence.
Sequence markAfter(Runner& r, double seconds, bool real) {
    r.marks.push_back("begin");
    if (real)
        co_await waitRealSeconds(seconds);
    else
        co_await waitSeconds(seconds);
    r.marks.push_back("done");
}

struct SequenceTest : ::testing::Test {
    TestHost host;
    // Created from the host, so the host has to stay declared above it: members are initialised in
    // declaration order.
    Runner& runner = host.createObject("runner").addComponent<Runner>();
    // Real seconds until the "done" mark appears (frames of 1/60 s).
    double secondsUntilDone(double limit = 20) {
        // Adds up the plain frame lengths whatever the time scale is, which makes the result real
        // time. A "done" left from an earlier run would give 0 at once, so marks must be cleared
        // before reuse.
        double elapsed = 0;
        while (std::find(runner.marks.begin(), runner.marks.end(), "done") == runner.marks.end()) {
            // A negative result lies outside every expected range, so a wait that never ends fails
            // the test instead of looping forever.
            if (elapsed > limit) return -1;
            host.runFrame(testsupport::kFrame);
            elapsed += testsupport::kFrame;
        }
        return elapsed;
    }
};

TEST_F(SequenceTest, WaitsFollowTheirClock) {
    struct Case {
        float timeScale;
        bool realTime;
        // A game-time wait of 3 s takes 3 / 1.5 = 2 real seconds at scale 1.5. A real-time wait
        // takes 3 at any scale, even 0.
        double expectedSeconds; // real seconds for a 3 s wait
    };
    for (const Case& c : {Case{1.0f, false, 3.0}, Case{1.5f, false, 2.0}, Case{0.5f, true, 3.0},
                          Case{0.0f, true, 3.0}}) {
        runner.marks.clear();
        host.time().setTimeScale(c.timeScale);
        runner.startSequence(markAfter(runner, 3.0, c.realTime));
        // A sequence can only resume on a frame, so the measured time may be off by about one
        // frame.
        EXPECT_NEAR(secondsUntilDone(), c.expectedSeconds, 1.5 * testsupport::kFrame)
            << "scale " << c.timeScale << (c.realTime ? " real" : " game");
    }
}

TEST_F(SequenceTest, GameTimeWaitsFreezeAtTimeScaleZero) {
    host.time().setTimeScale(0);
    runner.startSequence(markAfter(runner, 0.5, false));
    // Twenty times the wait in real time, but no game time passes.
    host.advanceSeconds(10);
    EXPECT_EQ(std::count(runner.marks.begin(), runner.marks.end(), "done"), 0);
    host.time().setTimeScale(1);
    // Slightly more than the whole wait of 0.5 s, since none of it was used up during the freeze.
    host.advanceSeconds(0.55);
    EXPECT_EQ(std::count(runner.marks.begin(), runner.marks.end(), "done"), 1);
}

TEST_F(SequenceTest, AStartedSequenceRunsAtOnceUpToItsFirstWait) {
    auto handle = runner.startSequence(markAfter(runner, 1.0, false));
    // No frame has run yet, so "begin" must come from startSequence itself.
    EXPECT_EQ(runner.marks, std::vector<std::string>{"begin"});
    EXPECT_TRUE(handle.running());
}

Sequence frameMarks(Runner& r) {
    co_await nextFrame();
    r.marks.push_back("nextFrame");
    co_await endOfFrame();
    r.marks.push_back("endOfFrame");
    co_await nextFixedStep();
    r.marks.push_back("fixed");
}

TEST_F(SequenceTest, ResumePointsWithinTheFrame) {
    host.runFrame(0.02);
    runner.marks.clear();
    runner.startSequence(frameMarks(runner));
    host.runFrame(0.02);
    host.runFrame(0.02);
    // The first frame gives update, nextFrame and endOfFrame. The fixed step belongs to the second
    // frame, where it comes before that frame's update.
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"update", "nextFrame", "endOfFrame", "fixed", "update"}));
}

TEST_F(SequenceTest, SequencesEndWithTheirObjectOrThroughTheirHandle) {
    struct Case {
        const char* what;
        std::function<void(Runner&, SequenceHandle)> end;
    };
    std::vector<Case> cases = {
        {"deactivated", [](Runner& r, SequenceHandle) { r.object().setActive(false); }},
        {"destroyed", [](Runner& r, SequenceHandle) { r.host().destroy(r.object()); }},
        {"stopped by handle", [](Runner& r, SequenceHandle h) { r.stopSequence(h); }},
        {"stop all", [](Runner& r, SequenceHandle) { r.stopAllSequences(); }},
    };
    for (auto& c : cases) {
        Runner& r = host.createObject(c.what).addComponent<Runner>();
        auto handle = r.startSequence(markAfter(r, 0.5, false));
        // One of the cases destroys the runner, and the checks on its marks must then be skipped.
        Ref<Runner> ref(r);
        host.runFrame(testsupport::kFrame);
        c.end(r, handle);
        host.advanceSeconds(1.0);
        if (ref) {
            EXPECT_EQ(std::count(ref->marks.begin(), ref->marks.end(), "done"), 0) << c.what;
            // Switching the object back on must not revive a sequence that ended with its
            // deactivation.
            ref->object().setActive(true);
            host.advanceSeconds(1.0);
            EXPECT_EQ(std::count(ref->marks.begin(), ref->marks.end(), "done"), 0) << c.what << " after reactivation";
        }
        // The handle is asked even after its runner was destroyed and has to answer false.
        EXPECT_FALSE(handle.running()) << c.what;
    }
}

Sequence deactivateSelf(Runner& r, int& after) {
    co_await nextFrame();
    r.object().setActive(false);
    ++after; // still runs up to the next wait
    co_await nextFrame();
    ++after;
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int after = 0;
    runner.startSequence(deactivateSelf(runner, after));
    host.advanceFrames(5);
    // Only the increment before the second wait counts. The empty sequence list confirms that the
    // sequence was removed and is not merely paused.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(host.sequences().count(), 0u);
}

Sequence child(Runner& r) {
    r.marks.push_back("child");
    co_await waitSeconds(0.1);
    r.marks.push_back("child done");
}
Sequence parent(Runner& r) {
    // The child runs up to its own wait at once, and the parent continues only after the child's
    // last line.
    co_await child(r);
    r.marks.push_back("parent done");
}

TEST_F(SequenceTest, AwaitingAChildResumesWhenItEnds) {
    runner.onUpdate = nullptr;
    host.runFrame(0.02);
    runner.marks.clear();
    runner.startSequence(parent(runner));
    host.advanceSeconds(0.2);
    // Only the order of the sequence marks matters here, and the number of updates in between
    // would clutter the list.
    std::erase(runner.marks, "update");
    EXPECT_EQ(runner.marks, (std::vector<std::string>{"child", "child done", "parent done"}));
}

TEST_F(SequenceTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    int resumed = 0;
    // Takes its state as parameters, so nothing in the coroutine depends on the lambda object
    // staying alive.
    auto seq = [](bool& f, int& n) -> Sequence {
        co_await waitUntil([&f] { return f; });
        ++n;
    };
    runner.startSequence(seq(flag, resumed));
    // The condition is true from the start, yet it is not tested when the wait begins, so the
    // sequence cannot have passed it yet.
    EXPECT_EQ(resumed, 0);
    host.runFrame(testsupport::kFrame);
    EXPECT_EQ(resumed, 1);
}

TEST_F(SequenceTest, DelayedCallsRunInGameTimeAndCanBeCancelled) {
    int fired = 0, cancelled = 0, repeating = 0;
    runner.invokeAfter(1.0f, [&] { ++fired; });
    auto h = runner.invokeAfter(0.5f, [&] { ++cancelled; });
    runner.invokeRepeating(0.0f, 0.25f, [&] { ++repeating; });
    // Cancelled before any time passes, so the call due at 0.5 s never runs.
    runner.cancelInvoke(h);
    host.advanceSeconds(0.9);
    EXPECT_EQ(fired, 0);
    host.time().setTimeScale(0);
    host.advanceSeconds(5);
    EXPECT_EQ(fired, 0);
    host.time().setTimeScale(1);
    // Game time reaches 0.9 + 0.2 = 1.1 s, just past the delay of 1 s. The five seconds at scale 0
    // add nothing.
    host.advanceSeconds(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_NEAR(repeating, 5, 1); // at 0, .25, .5, .75, 1.0 of game time
    runner.object().setActive(false);
    int before = repeating;
    host.advanceSeconds(1);
    EXPECT_EQ(repeating, before) << "deactivation ends delayed calls";
}

} // namespace
