// The step view of the input: what fixedUpdate reads sees each press, release and wheel turn in
// exactly one fixed step, the first that runs after it, however many steps each frame runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Writes, for each fixed step, what it saw through the step view ("-" for nothing).
struct StepWatcher : Behaviour {
    std::vector<std::string> seen;
    void fixedUpdate() override {
        const InputStep in = host().service<Input>().step();
        std::string s;
        if (in.keyDown(Key::Space)) s += "down ";
        if (in.keyUp(Key::Space)) s += "up ";
        if (in.buttonDown("Fire2")) s += "fire ";
        if (in.buttonUp("Fire2")) s += "unfire ";
        if (in.mouseWheel().y != 0) s += "wheel" + std::to_string(static_cast<int>(in.mouseWheel().y)) + " ";
        if (in.key(Key::Space)) s += "held ";
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

struct StepInputTest : ::testing::Test {
    TestHost host;
    Input& input = host.service<Input>();
    StepWatcher& watcher = host.createObject("W").addComponent<StepWatcher>();
    StepInputTest() {
        host.time().setFixedDeltaTime(0.02f);
        input.virtualInput().registerButton("Fire2");
    }
};

TEST_F(StepInputTest, EachChangeIsSeenOnceInTheFirstStepThatRuns) {
    struct Change {
        const char* what;
        std::function<void(Input&)> before; // made and settled before the watched frames
        std::function<void(Input&)> make;
        std::string sign;                   // what the first step shows of it
        std::string after;                  // what later steps show
    };
    const std::vector<Change> changes = {
        {"key press", {}, [](Input& in) { in.setKey(Key::Space, true); }, "down held", "held"},
        {"key release", [](Input& in) { in.setKey(Key::Space, true); }, [](Input& in) { in.setKey(Key::Space, false); },
         "up", "-"},
        {"wheel notch", {}, [](Input& in) { in.addScroll({0, 1}); }, "wheel1", "-"},
        {"virtual button down", {}, [](Input& in) { in.virtualInput().setButtonDown("Fire2"); }, "fire", "-"},
        {"virtual button up", [](Input& in) { in.virtualInput().setButtonDown("Fire2"); },
         [](Input& in) { in.virtualInput().setButtonUp("Fire2"); }, "unfire", "-"},
    };
    // Frame lengths against the 0.02 s step; the accumulator starts empty.
    struct Frames {
        const char* what;
        std::vector<double> seconds;
        std::vector<int> stepsPerFrame;
    };
    const std::vector<Frames> patterns = {
        {"one step", {0.02, 0.02}, {1, 1}},
        {"three steps", {0.06, 0.02}, {3, 1}},
        {"no step, then one", {0.01, 0.01, 0.02}, {0, 1, 1}},
    };
    for (const Change& c : changes)
        for (const Frames& f : patterns) {
            TestHost h;
            h.time().setFixedDeltaTime(0.02f);
            Input& in = h.service<Input>();
            in.virtualInput().registerButton("Fire2");
            if (c.before) {
                c.before(in);
                h.advanceFrames(1, 0.02);
            }
            auto& w = h.createObject("W").addComponent<StepWatcher>();
            c.make(in);
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < f.seconds.size(); ++i) {
                h.runFrame(f.seconds[i]);
                for (int s = 0; s < f.stepsPerFrame[i]; ++s) expected.push_back(expected.empty() ? c.sign : c.after);
            }
            EXPECT_EQ(w.seen, expected) << c.what << ", " << f.what;
        }
}

TEST_F(StepInputTest, APressAndReleaseBeforeOneStepShowBothAndWheelTurnsAddUp) {
    input.setKey(Key::Space, true);
    input.setKey(Key::Space, false);
    input.addScroll({0, 1});
    host.runFrame(0.01); // no step: everything waits
    input.addScroll({0, 2});
    host.runFrame(0.01);
    host.runFrame(0.02);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down up wheel3", "-"}));
}

TEST_F(StepInputTest, TheFrameViewStaysPerFrame) {
    // What update reads is unchanged: a press is down in its frame only, even with no step.
    input.setKey(Key::Space, true);
    host.runFrame(0.01);
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    EXPECT_FALSE(input.step().keyUp(Key::Space));
    EXPECT_TRUE(input.step().keyDown(Key::Space)) << "no step has looked yet";
    host.runFrame(0.01);
    EXPECT_FALSE(input.getKeyDown(Key::Space));
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down held"}));
    EXPECT_FALSE(input.step().keyDown(Key::Space)) << "consumed by the step";
}

} // namespace
