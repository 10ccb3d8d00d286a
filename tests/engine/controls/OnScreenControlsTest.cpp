// On-screen controls driven through real pointer routing: what they publish as named input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/HoldButton.h"
#include "engine/input/Input.h"
#include "engine/controls/OnScreenJoystick.h"
#include "engine/controls/OnScreenSlider.h"
#include "engine/controls/SteeringWheel.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::TestHost;
using uitest::at;

namespace {

// Places controls on a canvas, touches them at screen positions and reads the result back by name
// through Input, the way a game would. A press, move or release is followed by a frame, in which
// the host routes it to the control under the finger and the control publishes its value.
// Rectangles are given by their lower left corner and size, in pixels while the canvas scale is 1.
// The members are initialised in the order they stand, so the host has to come before those that
// use it.
struct ControlsTest : ::testing::Test {
    TestHost host;
    uitest::UiBuilder ui{host};
    Input& input = host.service<Input>();
    Object& canvas = ui.canvas("Controls");

    // A caller names T alone, as Desc is deduced from the argument. The control sits on a panel of
    // the given rectangle, which is the area that takes its touches.
    template <class T, class Desc>
    T& control(const std::string& name, Vec2 corner, Vec2 size, const Desc& desc) {
        Object& o = ui.panel(name, canvas, at(corner, size));
        return o.addComponent<T>(desc);
    }
};

TEST_F(ControlsTest, JoystickPublishesItsPushOnTheNamedAxes) {
    // Centre at (200, 200), full deflection 100 pixels out.
    auto& stick = control<OnScreenJoystick>("Stick", {100, 100}, {200, 200}, OnScreenJoystickDesc{});
    struct Step {
        Vec2 finger;
        float horizontal, vertical;
    };
    // The value is the finger's offset from the centre divided by 100, cut to length 1. At (200,
    // 150) the offset is -50, giving -0.5. At (300, 300) it is (100, 100), about 141 long, so it
    // is scaled back to 0.7071 on both axes.
    const std::vector<Step> steps = {
        {{300, 200}, 1, 0},             // full right
        {{400, 200}, 1, 0},             // beyond the range: still 1
        {{200, 150}, 0, -0.5f},         // half down
        {{300, 300}, 0.7071f, 0.7071f}, // a diagonal beyond the range keeps its direction
    };
    // Pressed at the exact centre, so the stick is taken without being pushed. The same finger
    // then goes through all the steps without lifting.
    input.pressTouch(0, {200, 200});
    host.advanceFrames(1);
    for (const Step& s : steps) {
        input.moveTouch(0, s.finger);
        host.advanceFrames(1);
        EXPECT_NEAR(input.getAxis("Horizontal"), s.horizontal, 1e-4f) << s.finger.x << "," << s.finger.y;
        EXPECT_NEAR(input.getAxis("Vertical"), s.vertical, 1e-4f) << s.finger.x << "," << s.finger.y;
    }
    input.releaseTouch(0, {300, 300});
    // Releasing needs a frame as well before the stick is back at rest.
    host.advanceFrames(1);
    EXPECT_EQ(stick.value(), (Vec2{0, 0}));
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST_F(ControlsTest, JoystickRangeIsInCanvasUnits) {
    host.service<Screen>().setSize(2560, 1440);
    // At scale 2 the panel of 200 units covers 400 pixels, which puts its centre at (200, 200).
    canvas.getComponent<Canvas>()->setScaleFactor(2);
    auto& stick = control<OnScreenJoystick>(
        "Stick", {0, 0}, {200, 200},
        OnScreenJoystickDesc{.axes = JoystickAxes::OnlyHorizontal, .movementRange = 50});
    Object& knob = ui.panel("Knob", stick.object(), RectTransformDesc{.sizeDelta = {40, 40}});
    stick.setHandle(knob.getComponent<RectTransform>());
    // Centre at (200, 200) on screen; 50 units are 100 pixels.
    input.pressPointer({250, 260});
    host.advanceFrames(1);
    // The finger is 50 pixels right of the centre, which is 25 units, half of the range of 50.
    // Taken as pixels, the same offset would have given full deflection.
    EXPECT_NEAR(stick.value().x, 0.5f, 1e-5f);
    EXPECT_EQ(stick.value().y, 0.0f) << "only the horizontal axis";
    // The unused axis is not registered at all, which is different from being there with the value
    // 0.
    EXPECT_FALSE(input.virtualInput().axisExists("Vertical"));
    // The knob's position is in canvas units too, so it moves by 25 and not by the finger's 50
    // pixels.
    EXPECT_NEAR(knob.getComponent<RectTransform>()->anchoredPosition().x, 25.0f, 1e-4f) << "the knob follows";
}

TEST_F(ControlsTest, HoldButtonIsHeldWhileTheFingerStays) {
    auto& fire = control<HoldButton>("Fire", {1000, 100}, {150, 150}, HoldButtonDesc{.buttonName = "Fire2"});
    std::vector<std::string> seen;
    // Writes down which button states are true in the current frame, with "-" for none, and drops
    // the trailing space. Down and up last a single frame, so it has to be called once after each
    // one.
    auto look = [&] {
        std::string s;
        if (input.getButtonDown("Fire2")) s += "down ";
        if (input.getButton("Fire2")) s += "held ";
        if (input.getButtonUp("Fire2")) s += "up ";
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    };
    input.pressTouch(0, {1075, 175});
    host.advanceFrames(1);
    look();
    EXPECT_TRUE(fire.held());
    // Sliding off the button does not let go of it.
    input.moveTouch(0, {600, 400});
    host.advanceFrames(1);
    look();
    input.releaseTouch(0, {600, 400});
    host.advanceFrames(1);
    look();
    host.advanceFrames(1);
    look();
    // The button counts as held already in the frame it goes down, and no longer in the frame it
    // comes up.
    EXPECT_EQ(seen, (std::vector<std::string>{"down held", "held", "up", "-"}));
}

TEST_F(ControlsTest, PedalsShareAnAxis) {
    // Both pedals write to the same axis name, so the axis has to cope with two controls holding
    // it at once.
    control<HoldButton>("Gas", {1000, 100}, {100, 100},
                        HoldButtonDesc{.axisName = "Vertical", .axisValue = 1});
    control<HoldButton>("Brake", {800, 100}, {100, 100},
                        HoldButtonDesc{.axisName = "Vertical", .axisValue = -1});
    input.pressTouch(0, {1050, 150});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Vertical"), 1.0f);
    input.pressTouch(1, {850, 150});
    host.advanceFrames(1);
    // The gas is still pressed here. The later press decides the value; the two are not added up
    // to 0.
    EXPECT_EQ(input.getAxis("Vertical"), -1.0f);
    input.releaseTouch(0, {1050, 150});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Vertical"), -1.0f) << "letting go of the gas leaves the brake on";
    input.releaseTouch(1, {850, 150});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST_F(ControlsTest, SteeringWheelAngleBecomesTheAxis) {
    auto& wheel =
        control<SteeringWheel>("Wheel", {100, 100}, {200, 200},
                               SteeringWheelDesc{.maximumSteeringAngle = 180, .releasedSpeed = 300});
    // Grab the right rim and drag clockwise round to the bottom: a quarter turn.
    input.pressTouch(0, {290, 200});
    // The finger is 90 pixels right of the centre at (200, 200), and the grab itself does not turn
    // the wheel.
    host.advanceFrames(1);
    // 45 degrees on along the same circle, as 90 * cos 45 is about 63.6 and the finger lies near
    // that direction at 70.7 pixels each way. The turn is followed from one frame's direction to
    // the next.
    input.moveTouch(0, {270.7f, 129.3f});
    host.advanceFrames(1);
    input.moveTouch(0, {200, 110});
    host.advanceFrames(1);
    EXPECT_NEAR(wheel.angle(), 90.0f, 0.1f);
    // The axis is the angle over the maximum: 90 / 180.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.5f, 1e-3f);
    // A clockwise turn is a negative rotation about z, so -90 is read back as 270.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270.0f, 0.1f) << "the wheel turns on screen";

    // On round past the stop: held at the maximum.
    for (Vec2 p : {Vec2{110, 200}, Vec2{200, 290}, Vec2{290, 200}}) {
        // Each point is a further quarter turn. Together they would take the wheel from 90 to 360,
        // so the limit of 180 is reached on the first and has to hold through the other two.
        input.moveTouch(0, p);
        host.advanceFrames(1);
    }
    EXPECT_NEAR(wheel.angle(), 180.0f, 1e-3f);
    EXPECT_NEAR(input.getAxis("Horizontal"), 1.0f, 1e-5f);

    // Let go: back at 300 degrees a second, 5 a frame.
    input.releaseTouch(0, {290, 200});
    host.advanceFrames(1);
    EXPECT_NEAR(wheel.angle(), 175.0f, 1e-3f);
    // At 5 degrees a frame the remaining 175 take 35 frames. The extra ones show that the wheel
    // stops at exactly 0 and does not swing past it.
    host.advanceFrames(40);
    EXPECT_EQ(wheel.angle(), 0.0f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST_F(ControlsTest, SliderValueFollowsTheFingerAndSpringsBack) {
    auto& shift =
        control<OnScreenSlider>("Shift", {0, 0}, {100, 400}, OnScreenSliderDesc{.axisName = "Shift"});
    auto& energy = control<OnScreenSlider>("Energy", {200, 0}, {400, 100},
                                           OnScreenSliderDesc{.axisName = "Energy",
                                                              .direction = SliderDirection::LeftToRight,
                                                              .minValue = 0,
                                                              .maxValue = 1,
                                                              .returnToRest = false});
    input.pressTouch(0, {50, 300});
    input.pressTouch(1, {300, 50});
    host.advanceFrames(1);
    // The finger is at 300 of 400, three quarters of the way up. From -1 to 1 that is -1 + 0.75 *
    // 2 = 0.5.
    EXPECT_NEAR(input.getAxis("Shift"), 0.5f, 1e-5f);
    // This slider starts at x = 200 and is 400 wide, so x = 300 is a quarter of the way along its
    // range from 0 to 1.
    EXPECT_NEAR(input.getAxis("Energy"), 0.25f, 1e-5f);
    // Below the panel's lower edge. The slider keeps following a finger that has left it, with the
    // value held at the end of the range.
    input.moveTouch(0, {50, -100});
    input.moveTouch(1, {500, 50});
    host.advanceFrames(1);
    EXPECT_EQ(shift.value(), -1.0f) << "clamped at the end";
    EXPECT_NEAR(energy.value(), 0.75f, 1e-5f);
    input.releaseTouch(0, {50, -100});
    input.releaseTouch(1, {500, 50});
    host.advanceFrames(1);
    // The range from -1 to 1 rests at 0, and the value is back there one frame after the release.
    EXPECT_EQ(input.getAxis("Shift"), 0.0f);
    EXPECT_NEAR(input.getAxis("Energy"), 0.75f, 1e-5f) << "this one stays where it was left";
}

TEST_F(ControlsTest, TwoFingersDriveTwoControls) {
    control<OnScreenJoystick>("Stick", {0, 0}, {200, 200}, OnScreenJoystickDesc{});
    control<HoldButton>("Fire", {1000, 0}, {200, 200}, HoldButtonDesc{.buttonName = "Fire2"});
    input.pressTouch(0, {100, 100});
    input.pressTouch(1, {1100, 100});
    // Both presses arrive in the same frame and each goes to the control under it.
    host.advanceFrames(1);
    // A second finger on the stick does not take it from the first.
    input.pressTouch(2, {10, 10});
    // The first finger moves 100 pixels right of the stick's centre, which is full deflection.
    input.moveTouch(0, {200, 100});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.getButton("Fire2"));
    // Had the stick listened to this finger, 100 pixels left of the centre would have turned the
    // axis to -1.
    input.moveTouch(2, {0, 100});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
}

TEST_F(ControlsTest, AControlSwitchedOffLetsGoAndWithdrawsItsNames) {
    auto& fire = control<HoldButton>("Fire", {0, 0}, {200, 200}, HoldButtonDesc{.buttonName = "Fire2"});
    auto& stick = control<OnScreenJoystick>("Stick", {400, 0}, {200, 200}, OnScreenJoystickDesc{});
    input.pressTouch(0, {100, 100});
    input.pressTouch(1, {600, 100});
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButton("Fire2"));
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);

    // The in-play controls hide at a pause.
    fire.object().setActive(false);
    // One control goes with its whole object and the other by its component alone. Both ways have
    // to let go and withdraw the name.
    stick.setEnabled(false);
    // Checked before the next frame, so the names are withdrawn during the switch itself.
    EXPECT_FALSE(input.virtualInput().buttonExists("Fire2"));
    EXPECT_FALSE(input.virtualInput().axisExists("Horizontal"));
    host.advanceFrames(1);
    // Asking for a withdrawn name gives false or 0, so game code can go on reading it while the
    // controls are hidden.
    EXPECT_FALSE(input.getButton("Fire2"));
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);

    // Back on: fresh, not still held.
    fire.object().setActive(true);
    stick.setEnabled(true);
    host.advanceFrames(1);
    // The two touches were not released in between. A control that comes back does not pick up a
    // finger already resting on it.
    EXPECT_FALSE(input.getButton("Fire2"));
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST_F(ControlsTest, ControlsUnderANonInteractableGroupIgnoreFingers) {
    auto& fire = control<HoldButton>("Fire", {0, 0}, {200, 200}, HoldButtonDesc{.buttonName = "Fire2"});
    // The group sits on the canvas and so reaches the button through its parent.
    CanvasGroup& group = canvas.addComponent<CanvasGroup>(CanvasGroupDesc{.interactable = false});
    testsupport::tapScreen(host, {100, 100});
    EXPECT_FALSE(fire.held());
    group.setInteractable(true);
    // A new press after the group was opened again. The same button, left unchanged, now accepts
    // it.
    input.pressTouch(0, {100, 100});
    host.advanceFrames(1);
    EXPECT_TRUE(fire.held());
}

} // namespace
