// The speed-pad push: one impulse of the boost size along the body's motion, a tenth of a
// second after Speedup(), and nothing for a car at rest.
#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using engine::Vec3;
using kits::vehicles::DriveInput;
using kits::vehicles::VehicleController;

namespace {

struct BoostSource {
    explicit BoostSource(float size) { VehicleController::setBoostSource([size] { return size; }); }
    ~BoostSource() { VehicleController::setBoostSource({}); }
};

} // namespace

TEST_F(CarWorld, SpeedupPushesAMovingCarAlongItsMotionATenthOfASecondLater) {
    BoostSource boost(50000);
    placeCar();
    controller->setExternalControl(true);
    controller->setExternalInput(DriveInput{-1, 0, 0, false}); // backing up: motion opposite its nose
    drive(1.5);
    controller->setExternalInput(DriveInput{});
    const Vec3 before = body->velocity();
    ASSERT_LT(speed(), -2.0f);
    controller->Speedup();
    drive(0.05);
    EXPECT_NEAR(glm::length(body->velocity()), glm::length(before), 0.3f) << "not yet";
    drive(0.1);
    const Vec3 after = body->velocity();
    const float gained = glm::length(after) - glm::length(before);
    EXPECT_NEAR(gained, 50000 / body->mass(), 0.6f);
    EXPECT_GT(glm::dot(glm::normalize(after), glm::normalize(before)), 0.99f) << "along its motion";
    EXPECT_LT(speed(), -5.0f) << "backwards, as it was moving, not along its nose";
}

TEST_F(CarWorld, SpeedupGivesACarAtRestNothing) {
    BoostSource boost(50000);
    placeCar({}, 3);
    const Vec3 at = position();
    controller->Speedup();
    drive(0.5);
    EXPECT_LT(glm::length(body->velocity()), 0.01f);
    EXPECT_LT(glm::length(position() - at), 0.005f);
}

TEST_F(CarWorld, EachSpeedupPushesAgainWithTheSizeOfTheMoment) {
    placeCar();
    controller->setExternalControl(true);
    controller->setExternalInput(DriveInput{1, 0, 0, false});
    drive(1);
    controller->setExternalInput(DriveInput{});
    float size = 25000;
    VehicleController::setBoostSource([&size] { return size; });
    const float v0 = glm::length(body->velocity());
    controller->Speedup();
    controller->Speedup();
    size = 10000; // read when the push lands, not when it was asked for
    drive(0.15);
    EXPECT_NEAR(glm::length(body->velocity()) - v0, 2 * 10000 / body->mass(), 0.4f);
    VehicleController::setBoostSource({});
    EXPECT_FLOAT_EQ(VehicleController::boostSize(), 25000.0f) << "the default before any level sets one";
}
