// The player's on/off steering (keys, the on-screen arrow buttons) swings in over a moment, quicker
// at a standstill than at speed, and back out quicker still; the pad's stick steers at once. Read
// from what drove the real car's last physics step.
#include <cmath>

#include "kits/vehicles/KeySteering.h"
#include "kits/vehicles/PlayerDriveInput.h"
#include "kits/vehicles/VehicleSettings.h"
#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using kits::vehicles::KeySteering;

namespace {

// The fixture reads the steering that the controller last used, so the tests see what reached the
// car and not the bare key. They press keys, buttons or the stick, advance a few hundredths of a
// second and catch the value part-way, then wait longer and expect exactly 0, 1 or -1. The last
// test steps the ramp alone, without a car, with input out of range.
class KeySteeringOnTheCar : public CarWorld {
protected:
    float steer() const { return controller->currentInput().steer; }
    // Up to speed on a straight, then the gas let go so the next seconds start at speed.
    void getUpToSpeed() {
        hold(engine::Key::UpArrow);
        drive(3);
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
        // after a failure here.
        ASSERT_GT(speed(), 7.0f);
    }
};

TEST_F(KeySteeringOnTheCar, AHeldKeySwingsInQuickerAtAStandstillThanAtSpeed) {
    placeCar();
    hold(engine::Key::RightArrow);
    drive(0.06);
    // Kept as the measure for the same 0.06 s at speed: an early value of 0.5 would require less
    // than 0.3 there.
    const float early = steer();
    EXPECT_GT(early, 0.2f) << "already turning";
    EXPECT_LT(early, 0.8f) << "but not at full lock at once";
    drive(0.16);
    EXPECT_FLOAT_EQ(steer(), 1.0f) << "full lock after a short moment at a standstill";

    hold(engine::Key::RightArrow, false);
    drive(0.12);
    EXPECT_FLOAT_EQ(steer(), 0.0f) << "straight again soon after letting go";

    getUpToSpeed();
    hold(engine::Key::RightArrow);
    drive(0.06);
    EXPECT_GT(steer(), 0.0f);
    EXPECT_LT(steer(), early * 0.6f) << "slower at speed";
    drive(0.1);
    EXPECT_LT(steer(), 0.9f);
    drive(0.2);
    EXPECT_FLOAT_EQ(steer(), 1.0f) << "a held key reaches full steering within a third of a second";
}

TEST_F(KeySteeringOnTheCar, LettingGoOrTurningTheOtherWaySwingsBackThroughStraight) {
    placeCar();
    getUpToSpeed();
    hold(engine::Key::LeftArrow);
    drive(0.6);
    ASSERT_FLOAT_EQ(steer(), -1.0f);
    hold(engine::Key::LeftArrow, false);
    // Both keys change with no time between them, so the wheel is still at full left when the
    // right key takes over.
    hold(engine::Key::RightArrow);
    drive(0.06);
    EXPECT_LT(steer(), 0.0f) << "on the way back, not flipped";
    EXPECT_GT(steer(), -1.0f);
    drive(0.9);
    EXPECT_FLOAT_EQ(steer(), 1.0f);
}

TEST_F(KeySteeringOnTheCar, TheArrowButtonsRampAndThePadStickSteersAtOnce) {
    engine::Object& o = host.createObject("VehicleSettings");
    auto& settings = o.addComponent<kits::vehicles::VehicleSettings>();
    kits::vehicles::ToyCarParams params;
    // The settings have to be in the params before the car is built from them.
    params.settings = &settings;
    placeCar(params);
    input().virtualInput().registerButton("Right");
    input().virtualInput().setButtonDown("Right");
    drive(0.04);
    EXPECT_GT(steer(), 0.0f);
    EXPECT_LT(steer(), 0.7f) << "the on-screen arrow is on/off like a key";
    input().virtualInput().setButtonUp("Right");
    // Lets the ramp run out, so the stick below starts from straight and its full value cannot be
    // left over from the button.
    drive(0.3);
    ASSERT_FLOAT_EQ(steer(), 0.0f);
    input().setGamepadAxis(kits::vehicles::PlayerDriveInput::padSteerAxis, -1.0f);
    drive(0.04);
    EXPECT_FLOAT_EQ(steer(), -1.0f) << "a stick already says how far";
}

TEST_F(KeySteeringOnTheCar, AHandOverToAnotherDriverStartsTheWheelStraightAgain) {
    placeCar();
    hold(engine::Key::RightArrow);
    drive(0.5);
    ASSERT_FLOAT_EQ(steer(), 1.0f);
    controller->setExternalControl(true);
    drive(0.1);
    controller->setExternalControl(false);
    // Just over one physics step of 0.02 s, so the value is read right after the keys take over
    // again.
    drive(0.021);
    EXPECT_LT(steer(), 0.5f) << "the held key swings in afresh";
}

TEST(KeySteering, StaysInRangeAndIgnoresNonsense) {
    KeySteering ramp;
    for (int i = 0; i < 100; ++i)
        ramp.step(5.0f, 3.0f, 0.02f);
    EXPECT_FLOAT_EQ(ramp.value(), 1.0f);
    ramp.step(NAN, NAN, 0.02f);
    // Comparisons with NaN are false, so these two limits would also fail if the NaN got into the
    // stored value.
    EXPECT_LT(ramp.value(), 1.0f) << "an unreadable key counts as let go";
    EXPECT_GE(ramp.value(), 0.0f);
    const float before = ramp.value();
    ramp.step(-1.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(ramp.value(), before) << "no time, no change";
}

} // namespace
