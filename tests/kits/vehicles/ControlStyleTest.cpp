// The three mobile-control styles drive the car from the on-screen controls' names, and the
// desktop keys drive it in every style.
#include <functional>
#include <string>

#include "engine/controls/HoldButton.h"
#include "engine/controls/SteeringWheel.h"
#include "engine/core/Host.h"
#include "kits/vehicles/PlayerDriveInput.h"
#include "kits/vehicles/VehicleSettings.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using kits::vehicles::MobileControlStyle;

namespace {

// One row of the suite. The name becomes the test's suffix through the lambda at the end of the
// instantiation, so it must be unique and made of characters GoogleTest accepts in a test name.
struct StyleCase {
    const char* name;
    // Passed to the settings before the car is built, so the car drives under this style from its
    // first step.
    MobileControlStyle style;
    // Presses the on-screen controls (or tilts the device) for a left turn with gas.
    std::function<void(engine::Input&)> leftWithGas;
    // The same for a control of another style, which must do nothing to the steering here.
    std::function<void(engine::Input&)> otherStyleRight;
};

// Registers the button first, since these tests have no on-screen widget to do it. Nothing here
// lets go of it, so it stays down for the rest of the test.
void press(engine::Input& in, const char* name) {
    in.virtualInput().registerButton(name);
    in.virtualInput().setButtonDown(name);
}
// The rows below use -1 for full left and 1 for full right.
void wheel(engine::Input& in, float value) {
    in.virtualInput().registerAxis("Steering");
    in.virtualInput().setAxis("Steering", value);
}

} // namespace

class ControlStyles : public CarWorld, public ::testing::WithParamInterface<StyleCase> {
protected:
    // An ordinary helper, not GoogleTest's SetUp hook, so a test must call it before it touches
    // input or reads the car. The settings object has to exist before placeCar, because the car's
    // parameters carry a pointer to it.
    void SetUpStyle() {
        engine::Object& o = host.createObject("VehicleSettings");
        settings = &o.addComponent<kits::vehicles::VehicleSettings>();
        settings->setMobileControlStyle(GetParam().style);
        kits::vehicles::ToyCarParams params;
        params.settings = settings;
        placeCar(params, 0.5);
    }
    kits::vehicles::VehicleSettings* settings = nullptr;
};

TEST_P(ControlStyles, DriveTheCarFromTheirOnScreenNames) {
    SetUpStyle();
    GetParam().leftWithGas(input());
    drive(1);
    EXPECT_GT(speed(), 2.0f);
    EXPECT_LT(heading(), -20.0f) << "turned left";
    // Together with the line above this bounds the turn: at least 20 degrees to the left, but
    // short of a half circle, where the sign would no longer tell left from right.
    EXPECT_GT(heading(), -179.0f);
}

TEST_P(ControlStyles, IgnoreTheSteeringOfTheOtherStyles) {
    SetUpStyle();
    // The other style's controls only steer, so gas comes from here. A car at rest would keep its
    // heading whatever the steering did, and the check below would prove nothing.
    press(input(), "Gas");
    GetParam().otherStyleRight(input());
    drive(2);
    EXPECT_GT(speed(), 3.0f) << "Gas drives in every style";
    EXPECT_LT(std::abs(heading()), 2.0f);
}

TEST_P(ControlStyles, LeaveTheKeysWorking) {
    SetUpStyle();
    hold(engine::Key::UpArrow);
    hold(engine::Key::RightArrow);
    drive(1);
    EXPECT_GT(heading(), 20.0f);
    EXPECT_LT(heading(), 179.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ControlStyles,
    ::testing::Values(
        StyleCase{"Buttons", MobileControlStyle::Buttons,
                  [](engine::Input& in) {
                      press(in, "Gas");
                      press(in, "Left");
                  },
                  [](engine::Input& in) {
                      // Steers right with both foreign controls at once, tilt and wheel. The other
                      // two rows do the same with their own pair, so a leak from either one shows
                      // up as a turn.
                      in.setAcceleration({0.5f, 0, -0.8f});
                      wheel(in, 1);
                  }},
        StyleCase{"Tilt", MobileControlStyle::Tilt,
                  [](engine::Input& in) {
                      press(in, "Gas");
                      // Negative x leans the device left. With z at -0.85 this is a lean of about
                      // 30 degrees, as 0.5 / 0.85 is the tangent of 30.5.
                      in.setAcceleration({-0.5f, 0, -0.85f});
                  },
                  [](engine::Input& in) {
                      press(in, "Right");
                      wheel(in, 1);
                  }},
        StyleCase{"SteeringWheel", MobileControlStyle::SteeringWheel,
                  [](engine::Input& in) {
                      press(in, "Gas");
                      wheel(in, -1);
                  },
                  [](engine::Input& in) {
                      press(in, "Right");
                      in.setAcceleration({0.5f, 0, -0.8f});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerDriveInput, ReadsThePadAndTheBrakeButton) {
    testsupport::TestHost host;
    auto& in = host.service<engine::Input>();
    // Registered but left up, so the first read below sees the pad's gas without any braking.
    in.virtualInput().registerButton("Brake");
    in.setGamepadAxis(kits::vehicles::PlayerDriveInput::padGasAxis, 1.0f);
    in.setGamepadAxis(kits::vehicles::PlayerDriveInput::padSteerAxis, -0.5f);
    in.setKey(engine::Key::Space, true);
    host.advanceFrames(1);
    auto read = kits::vehicles::PlayerDriveInput::read(in, MobileControlStyle::Buttons);
    EXPECT_FLOAT_EQ(read.throttle, 1.0f);
    // The expected value fits a linear rescale: a dead zone of 0.15 would turn 0.5 into (0.5 -
    // 0.15) / (1 - 0.15) = 0.41, with the sign kept.
    EXPECT_NEAR(read.steer, -0.41f, 0.01f) << "past the dead zone, rescaled";
    EXPECT_TRUE(read.handbrake);
    in.virtualInput().setButtonDown("Brake");
    // The pad's gas goes back to zero so that the second read shows the brake button's throttle
    // alone.
    in.setGamepadAxis(kits::vehicles::PlayerDriveInput::padGasAxis, 0.0f);
    host.advanceFrames(1);
    read = kits::vehicles::PlayerDriveInput::read(in, MobileControlStyle::Buttons);
    EXPECT_FLOAT_EQ(read.throttle, -1.0f) << "the brake button brakes (and reverses from still)";
}

TEST(VehicleSettings, AnUnknownStyleValueCountsAsButtons) {
    testsupport::TestHost host;
    auto& s = host.createObject("VehicleSettings").addComponent<kits::vehicles::VehicleSettings>();
    s.setMobileControlStyle(MobileControlStyle::SteeringWheel);
    EXPECT_EQ(s.mobileControlStyle, 2);
    // Writes the stored number directly, past the setter, with a value that matches no style. The
    // fallback is made in style() when the value is read.
    s.mobileControlStyle = 7;
    EXPECT_EQ(s.style(), MobileControlStyle::Buttons);
}

// The real on-screen controls, pressed by fingers through the pointer routing, as the gameplay
// screen builds them: a "Gas" hold button and a "Steering" wheel.

TEST_F(CarWorld, FingersOnTheGasButtonAndTheSteeringWheelDriveIt) {
    engine::Object& o = host.createObject("VehicleSettings");
    auto& settings = o.addComponent<kits::vehicles::VehicleSettings>();
    settings.setMobileControlStyle(MobileControlStyle::SteeringWheel);
    uitest::UiBuilder ui{host};
    engine::Object& gas = ui.canvas("gas");
    ui.panel("Gas", gas, uitest::at({1000, 100}, {150, 150}))
        .addComponent<engine::HoldButton>(engine::HoldButtonDesc{.buttonName = "Gas"});
    // The touches below fit a wheel centred on (200, 200) and a gas button centred on (1075, 175).
    ui.panel("Wheel", gas, uitest::at({100, 100}, {200, 200}))
        .addComponent<engine::SteeringWheel>(engine::SteeringWheelDesc{.axisName = "Steering"});
    placeCar({}, 0.5); // no settings handed over: the car finds the scene's own

    // Finger 1 stays on the gas while finger 2 turns the wheel, so the two touches must be routed
    // separately by their ids.
    input().pressTouch(1, {1075, 175});
    // Grab the wheel's top and turn it anticlockwise to its left side: steer left.
    input().pressTouch(2, {200, 290});
    host.advanceFrames(1);
    // The finger moves on a circle of about 90 units round (200, 200), from straight above through
    // the upper left to straight left. That is a quarter turn in two steps of 45 degrees, with a
    // frame between them so the wheel can follow the direction.
    input().moveTouch(2, {136, 264});
    host.advanceFrames(1);
    input().moveTouch(2, {110, 200});
    drive(1);
    // The checks go along the whole chain, from the virtual axis through the car's motion to the
    // controller's input, so a failure shows which link broke.
    EXPECT_LT(input().virtualInput().axisValue("Steering"), -0.2f);
    EXPECT_GT(speed(), 2.0f);
    EXPECT_LT(heading(), -20.0f) << "turned left";
    EXPECT_LT(controller->currentInput().steer, -0.2f);

    input().releaseTouch(1, {1075, 175});
    drive(0.2);
    EXPECT_EQ(controller->currentInput().throttle, 0.0f) << "the gas lets go with the finger";
}
