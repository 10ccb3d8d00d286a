// The real car and boat levels put a vehicle that gets nowhere back on its course: a car driven
// off the way across the grass and a boat wedged on an island stand again, at rest, on the
// course line a little behind the furthest point they reached, facing the way on, with the screen
// dimmed for the move; the reset button and R do it at once; nothing happens while the race's
// countdown holds the boat, nor once the level is over.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "game/gameplay/VehicleRecovery.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/VehicleController.h"
#include "tests/scenes/car/CarSceneKit.h"
#include "tests/scenes/race/RaceTestKit.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::GameTestHost;

namespace {

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

VehicleRecovery& recoveryOf(Object& vehicle) {
    return *vehicle.getComponent<VehicleRecovery>();
}

// Where the vehicle stands against the course the moment it has been put back.
struct PutBack {
    float offLine = 0;
    float headingError = 0;
    float speed = 0;
    float behindFurthest = 0;
    float darkest = 0;
    // The vehicle's lowest speed over the second before the screen began to dim.
    float lastSecondLowestSpeed = 1e9f;
};

PutBack waitForPutBack(GameTestHost& host, Object& vehicle, const std::function<void()>& drive,
                       double seconds) {
    VehicleRecovery& recovery = recoveryOf(vehicle);
    PutBack out;
    float furthest = 0;
    const int before = recovery.recoveries();
    std::vector<float> speeds;
    for (double t = 0; t < seconds && recovery.recoveries() == before; t += testsupport::kFrame) {
        furthest = std::max(furthest, recovery.track().progress());
        if (recovery.fade) out.darkest = std::max(out.darkest, recovery.fade->alpha());
        speeds.push_back(glm::length(vehicle.getComponent<Rigidbody>()->velocity()));
        drive();
        host.runFrame(testsupport::kFrame);
        if (recovery.fade) out.darkest = std::max(out.darkest, recovery.fade->alpha());
    }
    EXPECT_EQ(recovery.recoveries(), before + 1) << "put back within " << seconds << " s";
    // The second before the dimming began.
    const std::size_t dimFrames = static_cast<std::size_t>(recovery.dimSeconds / testsupport::kFrame) + 1;
    const std::size_t second = static_cast<std::size_t>(1 / testsupport::kFrame);
    for (std::size_t i = speeds.size() > dimFrames + second ? speeds.size() - dimFrames - second : 0;
         i + dimFrames < speeds.size(); ++i)
        out.lastSecondLowestSpeed = std::min(out.lastSecondLowestSpeed, speeds[i]);
    const auto& track = recovery.track();
    const float s = track.progress();
    out.offLine = glm::distance(flat(vehicle.transform().position()), flat(track.pointAt(s)));
    const Vec3 way = track.headingAt(s), facing = flat(vehicle.transform().forward());
    out.headingError =
        glm::degrees(std::acos(std::clamp(glm::dot(way, glm::normalize(facing)), -1.0f, 1.0f)));
    out.speed = glm::length(vehicle.getComponent<Rigidbody>()->velocity());
    out.behindFurthest = furthest - s;
    return out;
}

void expectBackOnTheWay(const PutBack& p, const VehicleRecovery& recovery) {
    EXPECT_LT(p.offLine, 0.3f) << "on the course line";
    EXPECT_LT(p.headingError, 25.0f) << "facing the way on";
    EXPECT_LT(p.speed, 0.5f) << "at rest";
    EXPECT_NEAR(p.behindFurthest, recovery.backOff, 2.6f) << "a little behind the furthest point reached";
    EXPECT_FLOAT_EQ(p.darkest, 1.0f) << "the screen dimmed for the move";
}

TEST(VehicleRecovery, ACarDrivenOffTheWayIsPutBackOnItsCourse) {
    GameTestHost host;
    scenetest::openCarLevel(host, 1);
    Object& car = scenetest::playerCar(host);
    scenetest::CourseDriver driver = scenetest::driverFor(host, 1);
    ASSERT_TRUE(driver.driveUntil([&] { return driver.progress() > 30; }, 20));
    // Hard left off the road and on across the grass.
    auto& input = host.service<Input>();
    auto offTheWay = [&] {
        input.setKey(Key::UpArrow, true);
        input.setKey(Key::LeftArrow, recoveryOf(car).stuckFor() < 1.5f);
    };
    const PutBack p = waitForPutBack(host, car, offTheWay, 30);
    expectBackOnTheWay(p, recoveryOf(car));
    input.setKey(Key::UpArrow, false);
    input.setKey(Key::LeftArrow, false);
    host.advanceSeconds(1);
    EXPECT_FLOAT_EQ(recoveryOf(car).fade->alpha(), 0.0f) << "clear again";
    EXPECT_FALSE(scenetest::levelEnded());
}

TEST(VehicleRecovery, ABoatRunOntoAnIslandIsPutBackOnTheCourse) {
    GameTestHost host;
    racetest::openRace(host, 3);
    Object& boat = racetest::playerVehicle();
    ASSERT_TRUE(host.advanceUntil([] { return StartRace::Static->started(); }, 10, racetest::kRaceFrame));
    // From the grid straight at the island in the middle of the lake, and on into it.
    auto& input = host.service<Input>();
    auto ontoTheIsland = [&] {
        const Vec3 to = Vec3{0, 0, -4} - flat(boat.transform().position());
        const Vec3 f = flat(boat.transform().forward());
        const float side = f.z * to.x - f.x * to.z;
        input.setKey(Key::UpArrow, true);
        input.setKey(Key::RightArrow, side > 0.5f);
        input.setKey(Key::LeftArrow, side < -0.5f);
    };
    const PutBack p = waitForPutBack(host, boat, ontoTheIsland, 40);
    EXPECT_LT(p.lastSecondLowestSpeed, 0.3f) << "held fast by the island, full ahead";
    expectBackOnTheWay(p, recoveryOf(boat));
    for (Key k : {Key::UpArrow, Key::LeftArrow, Key::RightArrow})
        input.setKey(k, false);
}

TEST(VehicleRecovery, TheResetButtonAndRPutTheVehicleBackAtOnce) {
    GameTestHost host;
    scenetest::openCarLevel(host, 4);
    Object& car = scenetest::playerCar(host);
    VehicleRecovery& recovery = recoveryOf(car);
    scenetest::CourseDriver driver = scenetest::driverFor(host, 4);
    ASSERT_TRUE(driver.driveUntil([&] { return driver.progress() > 25; }, 20));
    testsupport::pressKey(host, Key::R);
    host.advanceSeconds(1);
    EXPECT_EQ(recovery.recoveries(), 1) << "R";
    Object* button = scenetest::named(host, VehicleRecovery::kResetButton);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "among the driving controls";
    testsupport::tapObject(host, *button);
    host.advanceSeconds(1);
    EXPECT_EQ(recovery.recoveries(), 2) << "the on-screen button";
    EXPECT_FALSE(scenetest::levelEnded());
}

TEST(VehicleRecovery, StandsBackDuringTheCountdownAndOnceTheLevelIsOver) {
    GameTestHost host;
    racetest::openRace(host, 3);
    Object& boat = racetest::playerVehicle();
    VehicleRecovery& recovery = recoveryOf(boat);
    // Held on the grid for the countdown: not moving is no fault, and the reset does nothing.
    host.advanceSeconds(3, racetest::kRaceFrame);
    testsupport::pressKey(host, Key::R);
    ASSERT_TRUE(host.advanceUntil([] { return StartRace::Static->started(); }, 10, racetest::kRaceFrame));
    EXPECT_EQ(recovery.recoveries(), 0);
    const double go = host.time().timeAsDouble();
    host.advanceUntil([&] { return host.time().timeAsDouble() > go + recovery.stuckSeconds + 0.8; }, 10,
                      racetest::kRaceFrame);
    EXPECT_EQ(recovery.recoveries(), 1) << "standing still after go is";
    GamePlayScript::Static->LevelFail();
    host.advanceSeconds(recovery.stuckSeconds * 2, racetest::kRaceFrame);
    testsupport::pressKey(host, Key::R);
    host.advanceSeconds(1, racetest::kRaceFrame);
    EXPECT_EQ(recovery.recoveries(), 1) << "nothing once the level is over";
}

} // namespace
