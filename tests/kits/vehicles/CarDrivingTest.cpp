// The toy car in a real Bullet world: driving, turning, braking, climbing, righting itself,
// freezing, the engine stop and external control.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/WheelSet.h"
#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using engine::Key;
using engine::Vec3;
using kits::vehicles::DriveInput;

// Each test builds a toy car on flat ground, sets keys or an external input, advances game time in
// stretches and reads back pose, speed, wheel contacts and controller state. A held key stays down
// until it is released, so the stretches within a test build on each other, and their order and
// lengths are part of what is tested. The car starts facing +z, which makes z the distance driven
// and x the sideways drift; headings are positive to the right. The parameterised suites run one
// body over several keys, poses or ways, and the last test checks the easing formula without a
// world.
TEST_F(CarWorld, DrivesStraightToItsTopSpeedAndNoFaster) {
    placeCar();
    EXPECT_EQ(controller->wheels()->groundedCount(), 4);
    EXPECT_NEAR(speed(), 0.0f, 0.05f) << "a settled car does not creep";
    hold(Key::UpArrow);
    drive(5);
    EXPECT_GT(position().z, 25.0f);
    EXPECT_LT(std::abs(position().x), 0.3f) << "straight ahead stays straight";
    EXPECT_LT(std::abs(heading()), 2.0f);
    EXPECT_GT(speed(), controller->tuning.topSpeed * 0.9f);
    EXPECT_LT(speed(), controller->tuning.topSpeed + 0.3f);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_EQ(controller->wheels()->groundedCount(), 4);
}

// One key and the side it must turn to. Multiplying the measured turn by the sign lets one
// assertion serve both sides: a left turn of -120 degrees times -1 is 120, over the 90 asked for.
struct TurnCase {
    Key key;
    float sign; // of the heading change: + right
};

class CarTurns : public CarWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CarTurns, SteersTheWayOfTheKeyAndStaysOnItsWheelsAtFullLock) {
    placeCar();
    hold(Key::W);
    drive(2.5); // near top speed: the hardest corner for tipping over
    hold(GetParam().key);
    float lowestUp = 1, turned = 0, last = heading();
    for (int i = 0; i < 90; ++i) {
        drive(1.0 / 30);
        // The lowest value over the whole corner is kept, so a lean that recovers before the end
        // still counts. up().y is the cosine of the tilt: 0.9 is about 26 degrees.
        lowestUp = std::min(lowestUp, car->transform().up().y);
        float step = heading() - last;
        // heading() jumps between 180 and -180, so each step is unwrapped before it is summed.
        // From 179 to -179 the raw step is -358, and adding 360 gives the true 2 degrees. This
        // holds while the car turns less than 180 degrees in one sample.
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        turned += step;
        last = heading();
    }
    EXPECT_GT(turned * GetParam().sign, 90.0f);
    EXPECT_GT(lowestUp, 0.9f) << "the toy car leans a little at most";
    EXPECT_EQ(controller->resets(), 0);
    EXPECT_GT(std::abs(speed()), 4.0f) << "a corner does not stop it";
}

INSTANTIATE_TEST_SUITE_P(Keys, CarTurns,
                         ::testing::Values(TurnCase{Key::LeftArrow, -1}, TurnCase{Key::A, -1},
                                           TurnCase{Key::RightArrow, 1}, TurnCase{Key::D, 1}));

// Steers once from a standstill, where the full angle is due, and once after four seconds of gas,
// where the angle must be under 60 % of it. The key is released in between so that the run up to
// speed is straight.
TEST_F(CarWorld, SteeringLockNarrowsWithSpeed) {
    placeCar();
    hold(Key::LeftArrow);
    drive(0.5);
    EXPECT_NEAR(controller->steerAngle(), -controller->tuning.maxSteerAngle, 0.5f);
    hold(Key::LeftArrow, false);
    hold(Key::UpArrow);
    drive(4);
    hold(Key::LeftArrow);
    drive(0.6);
    EXPECT_LT(std::abs(controller->steerAngle()), controller->tuning.maxSteerAngle * 0.6f);
    // The second angle is also compared with the lock the controller reports for its present
    // speed, so the wheels must really reach the narrowed lock and not merely be somewhere below
    // the wide one.
    EXPECT_NEAR(std::abs(controller->steerAngle()), controller->steerLock(), 1.0f);
}

TEST_F(CarWorld, BrakeStopsTheCarWithoutBackingUp) {
    placeCar();
    hold(Key::UpArrow);
    drive(3);
    hold(Key::UpArrow, false);
    const float before = speed();
    // A slower start would make the stopping distance below meaningless, so the test ends here if
    // the car has not got up to speed.
    ASSERT_GT(before, 7.0f);
    controller->setExternalControl(true);
    // Full brake with no throttle, set directly because the down key would go on into reverse once
    // the car has stopped.
    controller->setExternalInput(DriveInput{0, 1, 0, false});
    const float z0 = position().z;
    drive(2);
    EXPECT_NEAR(speed(), 0.0f, 0.05f);
    // From 8-9 m/s at about 9 m/s^2: a few metres, not a long slide.
    EXPECT_LT(position().z - z0, 8.0f);
    // Speed squared over twice the deceleration gives 64 / 18 = 3.6 m to 81 / 18 = 4.5 m. The
    // lower limit catches a car that stops dead, the upper one a slide.
    EXPECT_GT(position().z - z0, 2.0f);
    const float stoppedAt = position().z;
    drive(1);
    EXPECT_NEAR(position().z, stoppedAt, 0.02f) << "held on the brake it does not roll back";
}

TEST_F(CarWorld, DownKeyBrakesFirstThenReverses) {
    placeCar();
    hold(Key::UpArrow);
    drive(3);
    hold(Key::UpArrow, false);
    hold(Key::DownArrow);
    // Short enough to catch the braking phase: the same key held for three more seconds must give
    // a negative speed, held within the reverse top speed.
    drive(0.3);
    EXPECT_GT(speed(), 0.5f) << "still rolling forward while it brakes";
    EXPECT_EQ(controller->wheels()->engineForce(0), 0.0f) << "no engine against the brake";
    drive(3);
    EXPECT_LT(speed(), -2.0f);
    EXPECT_GT(speed(), -controller->tuning.reverseTopSpeed - 0.3f);
}

TEST_F(CarWorld, LettingGoOfTheGasCoastsToAStop) {
    placeCar();
    hold(Key::UpArrow);
    drive(3);
    hold(Key::UpArrow, false);
    drive(1);
    EXPECT_GT(speed(), 3.0f) << "coasting is gentle";
    drive(10);
    EXPECT_NEAR(speed(), 0.0f, 0.05f);
}

TEST_F(CarWorld, ClimbsAFifteenDegreeRamp) {
    // A long ramp whose low edge meets the ground 2 m ahead of the car.
    engine::Object& ramp = host.createObject("Ramp");
    const engine::Quat tilt = engine::math::euler({-15, 0, 0});
    const Vec3 lowEdge{0, -0.03f, 2};
    // Places the box by its near top edge. {0, 0.25, -7} is that edge in the box's own space, half
    // the height up and half the length back, so taking its rotated offset from lowEdge gives the
    // centre that puts the edge there. Being 3 cm under the ground, the edge leaves no lip to bump
    // against.
    ramp.transform().setPositionAndRotation(lowEdge - tilt * Vec3{0, 0.25f, -7}, tilt);
    engine::BoxColliderDesc box;
    box.size = {6, 0.5f, 14};
    ramp.addComponent<engine::BoxCollider>(box);
    placeCar();
    hold(Key::UpArrow);
    ASSERT_TRUE(host.advanceUntil([&] { return position().z > 10; }, 8));
    // At z = 10 the car is 8 m past the low edge, where the slope has risen tan(15) * 8 = 2.14 m.
    // With the tenth allowed off, the car must be above 1.93 m.
    EXPECT_GT(position().y, std::tan(glm::radians(15.0f)) * 8.0f * 0.9f) << "on the ramp, not through it";
    EXPECT_GT(speed(), 4.0f) << "the engine pulls it up the slope";
    EXPECT_EQ(controller->wheels()->groundedCount(), 4);
}

// A pose to drop the car in, as Euler angles in degrees. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct StrandedCase {
    const char* name;
    Vec3 euler;
};

class CarRights : public CarWorld, public ::testing::WithParamInterface<StrandedCase> {};

TEST_P(CarRights, ItselfAfterAFewSecondsOffItsWheels) {
    placeCar();
    car->transform().setPositionAndRotation({0, 0.6f, 0}, engine::math::euler(GetParam().euler));
    body->setVelocity({0, 0, 0});
    drive(1.5);
    EXPECT_EQ(controller->resets(), 0) << "not before the delay";
    EXPECT_LT(controller->wheels()->groundedCount(), 4);
    // Runs well past the delay, leaving time to land and settle. A count of exactly one also shows
    // that the righted car is not reset again.
    drive(controller->tuning.resetDelay + 1.5);
    EXPECT_EQ(controller->resets(), 1);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_EQ(controller->wheels()->groundedCount(), 4);
    EXPECT_LT(std::abs(position().x), 0.6f) << "put back where it lay";
    hold(Key::UpArrow);
    drive(1);
    EXPECT_GT(speed(), 2.0f) << "and it drives off again";
}

INSTANTIATE_TEST_SUITE_P(Poses, CarRights,
                         ::testing::Values(StrandedCase{"UpsideDown", {0, 30, 180}},
                                           StrandedCase{"OnItsRoofTilted", {10, -60, 165}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarWorld, HungUpOnABlockItGoesBackToWhereItLastStood) {
    engine::Object& block = host.createObject("Block");
    engine::BoxColliderDesc box;
    box.size = {0.3f, 0.3f, 0.3f};
    // Half the height, so the block stands on the ground with its top at 0.3 m.
    box.centre = {0, 0.15f, 0};
    block.addComponent<engine::BoxCollider>(box);
    block.transform().setPosition({0, 0, 3});
    // Must come before the move onto the block: the second of settling here is what gives the car
    // a place where it last stood, at z = 0.
    placeCar();
    // Dropped onto the block: its belly rests there and its wheels hang in the air.
    car->transform().setPosition({0, 0.45f, 3});
    controller->wheels()->resetWheels();
    drive(1);
    ASSERT_LT(controller->wheels()->groundedCount(), 3);
    drive(controller->tuning.resetDelay);
    EXPECT_EQ(controller->resets(), 1);
    drive(1.5);
    EXPECT_EQ(controller->wheels()->groundedCount(), 4);
    EXPECT_LT(std::abs(position().z), 0.2f) << "back at its start";
}

TEST_F(CarWorld, AJumpOrABumpIsNotAReset) {
    placeCar();
    hold(Key::UpArrow);
    drive(2);
    // Thrown into the air and landing: never stranded long enough.
    body->setVelocity(body->velocity() + Vec3{0, 5, 0});
    // Added to the present velocity, the push keeps the forward speed. 5 m/s upward means about a
    // second in the air under normal gravity, and the rest of the time covers the landing.
    drive(4);
    EXPECT_EQ(controller->resets(), 0);
}

TEST_F(CarWorld, AKinematicCarStaysPutWhateverTheKeys) {
    placeCar();
    hold(Key::UpArrow);
    drive(2);
    body->setKinematic(true);
    const Vec3 frozen = position();
    // Read after the freeze, so a single wheel step during the next two seconds would change the
    // count.
    const auto steps = controller->wheels()->stepsDriven();
    hold(Key::LeftArrow);
    drive(2);
    EXPECT_NEAR(glm::length(position() - frozen), 0.0f, 1e-4f);
    EXPECT_EQ(controller->wheels()->stepsDriven(), steps) << "the wheels do not push a frozen body";
    EXPECT_EQ(controller->resets(), 0);
}

TEST_F(CarWorld, StopEngineBrakesAndIgnoresTheGas) {
    placeCar();
    hold(Key::UpArrow);
    drive(2);
    controller->StopEngine();
    drive(3);
    EXPECT_NEAR(speed(), 0.0f, 0.05f);
    // The up arrow is still held here, so the zero throttle and full brake come from the stopped
    // engine. For the same reason StartEngine alone is enough to drive off again below.
    EXPECT_EQ(controller->currentInput(), (DriveInput{0, 1, 0, false}));
    const Vec3 stopped = position();
    drive(2);
    EXPECT_LT(glm::length(position() - stopped), 0.02f);
    controller->StartEngine();
    drive(1);
    EXPECT_GT(speed(), 2.0f);
}

TEST_F(CarWorld, ExternalControlIgnoresKeysAndDrivesOnTheSetInput) {
    placeCar();
    controller->setExternalControl(true);
    const DriveInput ai{1, 0, 1, false};
    controller->setExternalInput(ai);
    hold(Key::LeftArrow);
    hold(Key::DownArrow);
    drive(1);
    EXPECT_EQ(controller->currentInput(), ai);
    EXPECT_GT(speed(), 2.0f);
    EXPECT_GT(heading(), 30.0f) << "turned right as the input says, not left as the keys";
    // heading() turns negative past 180, so the two limits together accept only a right turn that
    // has not come round that far.
    EXPECT_LT(heading(), 179.0f);
    controller->setExternalControl(false);
    drive(1);
    EXPECT_EQ(controller->currentInput().throttle, -1.0f) << "back to the keys";
}

TEST_F(CarWorld, WheelMeshesRollWithTheGroundAndFrontOnesSteer) {
    placeCar();
    controller->setExternalControl(true);
    controller->setExternalInput(DriveInput{0.4f, 0, 0, false});
    drive(2);
    engine::WheelSet& set = *controller->wheels();
    const float spin0 = set.spin(2);
    const float z0 = position().z;
    drive(0.1);
    float turned = set.spin(2) - spin0;
    // The spin angle wraps while rolling forward: from 350 to 20 the difference is -330, and
    // adding 360 gives the 30 degrees really turned.
    if (turned < -180) turned += 360;
    // Distance over radius is the angle in radians of a wheel that rolls without slipping: 0.1 m
    // on a radius of 0.1 m is 1 radian, or 57 degrees.
    const float rolled = glm::degrees((position().z - z0) / set.wheel(2).radius);
    ASSERT_GT(rolled, 5.0f);
    EXPECT_NEAR(turned, rolled, rolled * 0.15f) << "rolling, not sliding; forward is positive";
    engine::Object& rearLeft = *controller->wheelVisuals[2];
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_GT(std::abs(glm::dot(rearLeft.transform().localRotation(), set.wheelLocalRotation(2))), 0.99999f);
    EXPECT_LT(glm::length(rearLeft.transform().localPosition() - set.wheelLocalPosition(2)), 1e-5f);

    controller->setExternalInput(DriveInput{0.4f, 0, -1, false});
    drive(0.5);
    // The axle (local x) turns with the steering and is untouched by the spin.
    const Vec3 frontAxle = controller->wheelVisuals[0]->transform().localRotation() * Vec3{1, 0, 0};
    const Vec3 rearAxle = controller->wheelVisuals[2]->transform().localRotation() * Vec3{1, 0, 0};
    ASSERT_LT(controller->steerAngle(), -3.0f);
    // Turning the x axis about y by an angle a gives it z = -sin(a). Steering left is negative, so
    // at -10 degrees the axle's z is +0.17.
    EXPECT_NEAR(frontAxle.z, -std::sin(glm::radians(controller->steerAngle())), 1e-3f) << "front wheel points left";
    EXPECT_GT(frontAxle.z, 0.0f);
    EXPECT_NEAR(rearAxle.z, 0.0f, 1e-4f) << "rear wheels do not steer";
}

TEST_F(CarWorld, AntiRollBarsKeepTheBodyFlatterInACorner) {
    // Drives the same corner with a given bar stiffness and returns the largest lean, as the sine
    // of the body's roll. Each call builds its own car, so external control has to be switched on
    // anew.
    auto leanInCorner = [&](float antiRoll) {
        kits::vehicles::ToyCarParams p;
        p.wheels.antiRoll = antiRoll;
        p.wheels.rollInfluence = 1; // full roll from the tyres, as a real car, to see the bars work
        p.position = {antiRoll * 2, cartest::kStartHeight, 0};
        placeCar(p);
        controller->setExternalControl(true);
        controller->setExternalInput(DriveInput{1, 0, 0, false});
        drive(2);
        controller->setExternalInput(DriveInput{1, 0, 0.6f, false});
        float lean = 0;
        for (int i = 0; i < 30; ++i) {
            drive(1.0 / 30);
            lean = std::max(lean, std::abs(car->transform().right().y));
        }
        // The fixture's car, controller and body pointers must not be used from here until the
        // next placeCar sets them again.
        host.destroy(*car);
        host.advanceFrames(1);
        return lean;
    };
    const float free = leanInCorner(0);
    const float barred = leanInCorner(kits::vehicles::ToyCarParams{}.wheels.antiRoll);
    EXPECT_GT(free, 0.01f) << "the body does lean without bars";
    EXPECT_LT(barred, free * 0.8f);
}

TEST_F(CarWorld, AParkedCarFallsAsleepAndWakesOnTheGas) {
    // Four seconds of settling instead of one, to give the body time to fall asleep.
    placeCar({}, 4);
    EXPECT_TRUE(body->isSleeping()) << "a parked car costs the physics nothing";
    hold(Key::UpArrow);
    drive(1);
    EXPECT_GT(speed(), 2.0f);
}

TEST_F(CarWorld, HandbrakeSlowsTheCarOnTheRearWheels) {
    placeCar();
    hold(Key::UpArrow);
    drive(3);
    hold(Key::UpArrow, false);
    hold(Key::Space);
    drive(0.2);
    engine::WheelSet& set = *controller->wheels();
    EXPECT_GT(set.brake(2), set.brake(0)) << "rear wheels brake harder";
    drive(1.5);
    EXPECT_LT(speed(), 1.0f);
}

// A turn held on past the way the level shows is eased off (a child letting go of the key late
// swings the car a little past the road, not round); a turn toward the way, or with no way to
// follow, keeps its full lock.
struct WayCase {
    // The limits are signed like the heading, so for a left turn least is the more negative one,
    // as in -50 to -5.
    const char* name;
    Vec3 way; // wayAhead; zero: none
    Key key;
    float least, most; // heading (degrees, + right) after three seconds of the key at speed
};

class CarEasesOvershoot : public CarWorld, public ::testing::WithParamInterface<WayCase> {};

TEST_P(CarEasesOvershoot, TurningAwayFromTheWayIsEasedOff) {
    const WayCase& c = GetParam();
    placeCar();
    // Set after placeCar, which creates the controller.
    controller->wayAhead = c.way;
    hold(Key::UpArrow);
    drive(2.5);
    hold(c.key);
    float turned = 0, last = heading();
    for (int i = 0; i < 90; ++i) {
        drive(1.0 / 30);
        float step = heading() - last;
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        // Summed rather than read from heading() at the end, because the case with no way may turn
        // past 180 degrees, where the heading would change sign.
        turned += step;
        last = heading();
    }
    EXPECT_GE(turned, c.least) << c.name;
    EXPECT_LE(turned, c.most) << c.name;
    EXPECT_EQ(controller->resets(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CarEasesOvershoot,
    ::testing::Values(WayCase{"right, the way straight on", Vec3{0, 0, 1}, Key::RightArrow, 5, 50},
                      WayCase{"left, the way straight on", Vec3{0, 0, 1}, Key::LeftArrow, -50, -5},
                      WayCase{"right, the way off to the right", Vec3{1, 0, 0}, Key::RightArrow, 80, 140},
                      WayCase{"left, the way off to the left", Vec3{-1, 0, 0}, Key::LeftArrow, -140, -80},
                      WayCase{"right, no way to follow", Vec3{0, 0, 0}, Key::RightArrow, 160, 1000}));

TEST(OvershootShare, FullUpToTheFreeAngleThenFallingAndNeverTowardTheWay) {
    kits::vehicles::CarController car;
    car.wayAhead = {0, 0, 1};
    const auto& e = car.overshootEase;
    // Same convention as heading(): 0 degrees is +z and 90 is +x.
    auto headingAt = [](float degrees) {
        return Vec3{std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))};
    };
    // Heading right of the way: a right turn leads further away, a left one back.
    EXPECT_FLOAT_EQ(car.overshootShare(1, headingAt(e.freeDegrees * 0.5f), 6), 1.0f);
    // Midway between the free and the full angle the share is midway between 1 and least; a least
    // of 0.2 would give 0.6.
    EXPECT_NEAR(car.overshootShare(1, headingAt((e.freeDegrees + e.fullDegrees) * 0.5f), 6), (1 + e.least) * 0.5f, 0.02f);
    // Beyond the full angle the share stays at least and falls no further.
    EXPECT_FLOAT_EQ(car.overshootShare(1, headingAt(e.fullDegrees + 20), 6), e.least);
    EXPECT_FLOAT_EQ(car.overshootShare(-1, headingAt(e.fullDegrees + 20), 6), 1.0f) << "back toward the way";
    EXPECT_FLOAT_EQ(car.overshootShare(-1, headingAt(-(e.fullDegrees + 20)), 6), e.least) << "mirrored";
    EXPECT_FLOAT_EQ(car.overshootShare(1, headingAt(e.fullDegrees + 20), e.minSpeed * 0.5f), 1.0f) << "slow";
    EXPECT_FLOAT_EQ(car.overshootShare(1, headingAt(e.fullDegrees + 20), -3), 1.0f) << "backing up";
    car.wayAhead = {0, 0, 0};
    EXPECT_FLOAT_EQ(car.overshootShare(1, headingAt(e.fullDegrees + 20), 6), 1.0f) << "no way";
}
