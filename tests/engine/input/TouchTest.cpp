// Touches: phases across frames, taps inside one frame, the first finger as the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// These tests feed finger changes into Input and compare what each frame reports. Most call
// frame(), which advances the host once and stores that frame's touches as "id:phase" text, with
// "-" for none, so a whole life of a finger reads as one list. Changes wait until the next frame
// is run. A touch that ends or is cancelled is listed for one last frame and then disappears. The
// remaining checks cover the finger that stands in for the mouse and the order of pointer events.
std::string phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Cancelled:
        return "cancelled";
    }
    // Reached for a value outside the listed phases; with no default case, a compiler can warn
    // when a new phase is not handled.
    return "?";
}

// "id:phase" for every touch of the frame.
std::string touches(const Input& input) {
    std::string s;
    for (const Touch& t : input.touches())
        s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + phaseName(t.phase);
    return s.empty() ? "-" : s;
}

struct TouchTest : ::testing::Test {
    TestHost host;
    Input& input = host.service<Input>();
    std::vector<std::string> frames;
    // Call this after the changes for a frame have been made, since it records the state after
    // they are taken in.
    void frame() {
        host.advanceFrames(1);
        frames.push_back(touches(input));
    }
};

TEST_F(TouchTest, PhasesFollowAFingerThroughItsLife) {
    input.pressTouch(3, {100, 100});
    frame();
    frame();
    input.moveTouch(3, {130, 90});
    frame();
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{30, -10}));
    frame();
    // The delta belongs to one frame. A finger that rests goes back to zero instead of repeating
    // its last move.
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{0, 0}));
    input.releaseTouch(3, {130, 90});
    frame();
    frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"3:began", "3:stationary", "3:moved", "3:stationary",
                                                "3:ended", "-"}));
}

TEST_F(TouchTest, ATapInsideOneFrameStillBeginsAndEnds) {
    input.pressTouch(0, {10, 10});
    input.moveTouch(0, {12, 10});
    input.releaseTouch(0, {12, 10});
    input.pressTouch(1, {50, 50});
    frame();
    frame();
    frame();
    // The release of finger 0 is held back one frame so that its beginning can be seen. Its small
    // move shows no phase of its own, and finger 1 is not delayed.
    EXPECT_EQ(frames, (std::vector<std::string>{"0:began 1:began", "0:ended 1:stationary", "1:stationary"}));
    // The press events of the tap came in the first frame, its release in the second.
    ASSERT_TRUE(input.pointerEvents().empty());
}

TEST_F(TouchTest, TheDeviceListBecomesTouches) {
    std::vector<TouchPoint> down{{0, {10, 10}}, {1, {20, 20}}};
    input.setTouches(down);
    frame();
    down[1].position = {25, 20};
    input.setTouches(down);
    frame();
    // The list is the full set of fingers that are down, so leaving out id 0 is what ends that
    // touch.
    input.setTouches(std::vector<TouchPoint>{{1, {25, 20}}});
    frame();
    input.setTouches({});
    frame();
    frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"0:began 1:began", "0:stationary 1:moved",
                                                "0:ended 1:stationary", "1:ended", "-"}));
}

TEST_F(TouchTest, TheFirstFingerActsAsTheMouse) {
    input.pressTouch(5, {200, 100});
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{200, 100}));
    EXPECT_FALSE(input.mousePresent()) << "a finger is not a mouse";

    input.pressTouch(6, {600, 100});
    input.moveTouch(5, {210, 100});
    frame();
    EXPECT_EQ(input.mousePosition(), (Vec2{210, 100})) << "the second finger does not steal the pointer";
    // The pointer went from x = 200 to 210, and the mouse axis scales that by 0.1. Finger 6, far
    // off at 600, adds nothing.
    EXPECT_NEAR(input.getAxis("Mouse X"), 1.0f, 1e-6f);

    input.releaseTouch(5, {210, 100});
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    // Finger 6 is still down when the first finger has gone, which is the moment it could wrongly
    // take over the pointer.
    input.moveTouch(6, {650, 100});
    frame();
    EXPECT_FALSE(input.getMouseButton(0))
        << "a finger that landed while another was down never becomes the mouse";
    EXPECT_EQ(input.mousePosition(), (Vec2{210, 100}));
}

TEST_F(TouchTest, PointerEventsComeInTheOrderTheyHappened) {
    // A real mouse beside the fingers: keep the fingers from standing in for it.
    input.setSimulateMouseWithTouches(false);
    input.pressTouch(0, {1, 1});
    input.pressPointer({5, 5});
    input.pressTouch(1, {2, 2});
    host.advanceFrames(1);
    input.cancelTouch(0);
    input.moveTouch(1, {3, 3});
    input.releasePointer({6, 6});
    host.advanceFrames(1);
    const auto& e = input.pointerEvents();
    // The list holds the second frame's events alone. The mouse was released away from where it
    // was pressed, so its release is reported as a move and then a release, after the two finger
    // events.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].phase, PointerPhase::Cancelled);
    EXPECT_EQ(e[0].pointerId, 0);
    EXPECT_EQ(e[1].phase, PointerPhase::Moved);
    EXPECT_EQ(e[1].pointerId, 1);
    EXPECT_EQ(e[2].phase, PointerPhase::Moved);
    EXPECT_EQ(e[2].pointerId, mousePointerId);
    EXPECT_EQ(e[3].phase, PointerPhase::Released);
    EXPECT_EQ(e[3].position, (Vec2{6, 6}));
    EXPECT_EQ(touches(input), "0:cancelled 1:moved");
}

TEST_F(TouchTest, LosingFocusLetsEveryFingerGo) {
    input.pressTouch(0, {1, 1});
    input.pressTouch(1, {2, 2});
    frame();
    // Fingers let go this way are cancelled, not ended, so a reader of the phases can tell it from
    // a real lift.
    input.releaseAll();
    frame();
    frame();
    EXPECT_EQ(frames, (std::vector<std::string>{"0:began 1:began", "0:cancelled 1:cancelled", "-"}));
    // Finger 0 was also acting as the mouse, so its button must be let go with it.
    EXPECT_FALSE(input.getMouseButton(0));
}

} // namespace
