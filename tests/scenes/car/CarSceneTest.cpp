// The car scene driven headless: the level set-up, a real drive from the level selection into
// the goal on keys, buttons and the wheel, dummy enemies, rings, checkpoints and speed pads.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/EnemyHit.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/WinCollider.h"
#include "game/racing/BoatSpeedup.h"
#include "game/racing/RingCheckPoint.h"
#include "game/racing/RingsCollection.h"
#include "kits/paths/PathMover.h"
#include "kits/vehicles/CarController.h"
#include "kits/vehicles/ToyCarBuilder.h"
#include "tests/support/TempDirectory.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using namespace scenetest;
using testsupport::GameTestHost;

namespace {

// Plays the real car scene without a window: a test opens a level in a game host, moves the car
// with the scripted driver or a held key, and steps game time. Outcomes are then read from the
// shared GameManager, the scene's objects and the physics bodies. Delays are checked by looking
// shortly before and shortly after the expected moment. Objects are looked up by root name and
// child path, with null for a missing root or path, and the lookups must follow the scene load.
Object* under(Host& host, const std::string& root, const std::string& path) {
    Object* r = named(host, root);
    Transform* t = r ? r->transform().find(path) : nullptr;
    return t ? &t->object() : nullptr;
}

TEST(CarSceneTest, EachLevelSwitchesOnItsPlaceAndContentAndPlacesTheCar) {
    struct Case {
        int level;
        int environment;
        bool cameraOn;
    };
    // Level 6 is the race, and the one case here that starts with the main camera off.
    for (const Case c : {Case{1, 1, true}, Case{4, 2, true}, Case{6, 3, false}, Case{7, 2, true}, Case{10, 0, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameTestHost host;
        openCarLevel(host, c.level);
        // All four environments are checked, so a place left on from another level fails as surely
        // as a missing one.
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(shown(host, "Environment" + std::to_string(e)), e == c.environment) << "environment " << e;
        for (int other : {1, 4, 6, 7, 10})
            EXPECT_EQ(shown(host, "Level" + std::to_string(other)), other == c.level) << "content of " << other;
        EXPECT_EQ(shown(host, "Main Camera"), c.cameraOn);
        const auto* table = scenes::levels::carLevel(c.level);
        const Vec3 at = playerCar(host).transform().position();
        EXPECT_NEAR(at.x, table->start.position.x, 0.05f);
        EXPECT_NEAR(at.z, table->start.position.z, 0.05f);
        // The table may hold a negative yaw while the car is expected to report 0 to 360: -90
        // becomes 270.
        EXPECT_NEAR(playerCar(host).transform().eulerAngles().y, std::fmod(table->start.yaw + 360.0f, 360.0f), 1.0f);
        EXPECT_TRUE(playerCar(host).activeSelf());
        EXPECT_TRUE(shown(host, "CheckPoints" + std::to_string(c.level)));
        // The race's place plane over the car stays hidden on a course (the race switches it on at go).
        const auto* plane = playerCar(host).transform().find("PlacePlane");
        ASSERT_NE(plane, nullptr);
        if (c.level != 6) {
            EXPECT_FALSE(plane->object().getComponent<engine::MeshRenderer>()->enabled());
        }
        host.advanceSeconds(1);
        const auto& sky = host.service<RenderSettings>().skybox();
        ASSERT_TRUE(sky);
        // The rotation is two degrees per second of the host's clock, which has already run during
        // loading, so the clock is read here instead of assuming one second.
        EXPECT_NEAR(sky->getFloat("_Rotation"), 2 * host.time().time(), 0.1f) << "the sky turns with the game clock";
    }
}

// The goal second: the clock keeps counting between the contact and the win.
struct GoalWatch {
    WinCollider* goal = nullptr;
    // Minus one means "not seen yet"; real clock readings are never negative, so the first
    // sighting is the one that sticks.
    float contactClock = -1;
    double contactGameTime = -1;
    double winGameTime = -1;
    // Must be called throughout the drive: a moment is recorded at the first call that sees it, so
    // its precision is the gap between calls. That is why the checks on these times allow 0.03 s.
    void watch(Host& host) {
        if (contactClock < 0 && goal->once) {
            // The level's own clock and the host's game time are both kept, since the test checks
            // the goal second on both.
            contactClock = GameManager::Instance().timeCounter;
            contactGameTime = host.time().timeAsDouble();
        }
        if (winGameTime < 0 && GameManager::Instance().win) winGameTime = host.time().timeAsDouble();
    }
};

TEST(CarSceneTest, LevelOneFromTheLevelSelectionDrivenIntoTheGoalIsWonAndSaved) {
    for (DriveWith with : {DriveWith::Keys, DriveWith::Buttons, DriveWith::Wheel}) {
        SCOPED_TRACE(with == DriveWith::Keys ? "keys" : with == DriveWith::Buttons ? "buttons" : "wheel");
        platformtest::TempDirectory dir;
        const auto file = dir / "preferences.db";
        {
            // The host lives in this inner block so that it is gone before the file is opened
            // again below; the values read there come from disk, not from this host's memory.
            GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork,
                              std::make_unique<SqlitePreferences>(file));
            open(host, "1_LevelSelection");
            // No level is picked first: with a new preferences file the selection is expected to
            // start level 1, which the check on the current level confirms.
            tap(host, "BtnStart");
            ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "RC Car OI"; }, 6));
            host.advanceFrames(2);
            ASSERT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), 1);
            // The wheel has to be switched on through the settings before a driver can steer with
            // it.
            if (with == DriveWith::Wheel) {
                tap(host, "BtnSetting");
                tap(host, "BtnSteering");
                ASSERT_TRUE(shown(host, "SteeringWheel"));
            }
            // Looked up after the scene change, as the goal belongs to the car scene and not to
            // the level selection.
            GoalWatch watch{under(host, "Level1", "Goal")->getComponent<WinCollider>()};
            CourseDriver driver = driverFor(host, 1, with, {.cruise = 0.8f});
            // The condition watches for the win alone, so a lost level does not satisfy it.
            ASSERT_TRUE(driver.driveUntil([&] {
                watch.watch(host);
                return GameManager::Instance().win;
            }, 60)) << "stuck at " << driver.progress();
            EXPECT_FALSE(GameManager::Instance().gameover);
            EXPECT_NEAR(watch.winGameTime - watch.contactGameTime, 1.0, 0.03);
            EXPECT_NEAR(GameManager::Instance().timeCounter - watch.contactClock, 1.0f, 0.03f)
                << "the clock counts the goal second";
            EXPECT_TRUE(playerCar(host).getComponent<Rigidbody>()->isKinematic()) << "the car stops at the win";
            const Vec3 stoppedAt = playerCar(host).transform().position();
            // Gas is held for two seconds to show that the stop withstands input, not merely that
            // the car had no reason to move.
            host.service<Input>().setKey(Key::UpArrow, true);
            host.advanceSeconds(2);
            host.service<Input>().setKey(Key::UpArrow, false);
            EXPECT_LT(glm::length(playerCar(host).transform().position() - stoppedAt), 0.01f)
                << "it stays put after the win, gas or not";
            int completed = 0;
            // Adds 1 for an event that carries the parameter and 0 otherwise, over all events the
            // host has reported. A second contact that reported again would make it 2.
            for (const auto& e : host.reported()) completed += static_cast<int>(e.parameters.count("LevelCompleted"));
            EXPECT_EQ(completed, 1) << "one result for the level, though both colliders of the car enter the goal";
            EXPECT_TRUE(shown(host, "CompletePopup"));
            EXPECT_EQ(GamePlayScript::Static->tempStar, 3);
        }
        SqlitePreferences reopened(file);
        EXPECT_EQ(reopened.getInt("l1Star"), 3);
        // Winning level 1 opens level 2, and its three stars are the whole total in a new file.
        EXPECT_EQ(reopened.getInt("Level"), 2);
        EXPECT_EQ(reopened.getInt("TotalStars"), 3);
    }
}

TEST(CarSceneTest, TouchingADummyEnemyLosesAndStopsItButOtherContactsDoNothing) {
    GameTestHost host;
    openCarLevel(host, 1);
    Object& enemy = *under(host, "Level1", "DummyEnemies/DummyEnemy1");
    auto& mover = *enemy.getComponent<kits::paths::PathMover>();
    EnemyHit& hit = *playerCar(host).getComponent<EnemyHit>();
    // Onto the enemy's patrol line, head on.
    CourseDriver driver(host, playerCar(host), {Vec3{0, 0, -40}, Vec3{0, 0, -2}, Vec3{-14, 0, -2}}, DriveWith::Keys,
                        {.cruise = 0.7f, .careful = false});
    ASSERT_TRUE(driver.driveUntil([&] { return hit.once; }, 20));
    // Taken at the contact and compared about three seconds later, so even a slow creep of the
    // paused enemy would show.
    const float stoppedAt = mover.distance();
    EXPECT_TRUE(mover.isPaused());
    EXPECT_FALSE(named(host, "GameplayCanvas")->getComponent<Canvas>()->enabled()) << "the screen goes dark at once";
    // The loss comes about a second after the contact: not yet at 0.9 s, but there at 1.1 s.
    host.advanceSeconds(0.9);
    EXPECT_FALSE(GameManager::Instance().gameover);
    host.advanceSeconds(0.2);
    EXPECT_TRUE(GameManager::Instance().gameover);
    EXPECT_TRUE(shown(host, "FailPopup"));
    EXPECT_EQ(named(host, "FailReason")->getComponent<Text>()->text(), "The rolling ball caught you!");
    EXPECT_TRUE(named(host, "GameplayCanvas")->getComponent<Canvas>()->enabled());
    host.advanceSeconds(2);
    EXPECT_FLOAT_EQ(mover.distance(), stoppedAt) << "the enemy stays where it stopped";
    // Unlike a win, which makes the body kinematic, a loss leaves the car under physics.
    EXPECT_FALSE(playerCar(host).getComponent<Rigidbody>()->isKinematic()) << "the car is not frozen";

    // "Enemy" is the near miss: a solid with that tag must not count as a dummy enemy.
    for (const char* tag : {"Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameTestHost other;
        openCarLevel(other, 1);
        Object& block = other.createObject("Obstacle");
        block.setTag(tag);
        block.transform().setPosition({0, 0.5f, -34});
        // Kinematic, so the car cannot shove the block along and must run up against it.
        block.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
        // One metre deep around z = -34, the block has its near face at -34.5; a car coming from
        // lower z therefore stays short of -34.
        block.addComponent<BoxCollider>(BoxColliderDesc{.size = {4, 1, 1}});
        other.service<Input>().setKey(Key::UpArrow, true);
        other.advanceSeconds(4);
        other.service<Input>().setKey(Key::UpArrow, false);
        EXPECT_LT(playerCar(other).transform().position().z, -34) << "the car ran into it";
        // Longer than the one-second delay of a real loss, so a late game over would still be
        // caught.
        other.advanceSeconds(2);
        EXPECT_FALSE(playerCar(other).getComponent<EnemyHit>()->once);
        EXPECT_FALSE(GameManager::Instance().gameover);
    }
}

TEST(CarSceneTest, ACountedRingLightsTheNextCheckpointAndCheckpointsPassOnce) {
    GameTestHost host;
    openCarLevel(host, 4);
    // A precondition for the ring count below: with a single collider, counting once would prove
    // nothing.
    ASSERT_GE(playerCar(host).getComponents<BoxCollider>().size(), 2u) << "the car has two colliders";
    Object* cp1 = under(host, "CheckPoints4", "CP1");
    Object* cp2 = under(host, "CheckPoints4", "CP2");
    ASSERT_TRUE(cp1 && cp2);
    EXPECT_TRUE(cp1->activeSelf());
    EXPECT_FALSE(cp2->activeSelf());
    // The handle turns empty when the ring is destroyed, so it can be asked afterwards where a
    // plain pointer would dangle.
    Ref<RingsCollection> firstRing(under(host, "Level4", "Rings/Ring1")->getComponent<RingsCollection>());
    CourseDriver driver = driverFor(host, 4);
    ASSERT_TRUE(driver.driveUntil([&] { return GameManager::Instance().ringsCollected == 1; }, 10));
    EXPECT_TRUE(cp2->activeSelf()) << "CP2 lit by the first counted ring";
    EXPECT_FALSE(firstRing) << "the ring is removed";
    EXPECT_EQ(GameManager::Instance().ringsCollected, 1) << "both colliders of the car count the ring once";

    // Taken while the checkpoint still exists, to tell later whether it was removed; cp1 itself
    // must not be used after that.
    Ref<Object> first(*cp1);
    EXPECT_TRUE(cp1->compareTag("CheckPoint"));
    ASSERT_TRUE(driver.driveUntil([&] { return cp1->getComponent<RingCheckPoint>()->once; }, 10));
    EXPECT_TRUE(cp1->compareTag("Untagged"));
    EXPECT_FALSE(cp1->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(cp1->transform().child(0)->object().activeSelf()) << "the passing effect shows";
    EXPECT_TRUE(cp1->getComponent<AudioSource>()->isPlaying());
    // A condition that never holds simply keeps the car driving for the given time, so the false
    // result is expected and ignored. 2.9 s and then 0.2 s more bracket the removal at 3 s.
    driver.driveUntil([] { return false; }, 2.9);
    EXPECT_TRUE(first);
    driver.driveUntil([] { return false; }, 0.2);
    EXPECT_FALSE(first) << "removed 3 s after the pass";
}

TEST(CarSceneTest, AWholeDriveCountsEveryRingButTheFinalOne) {
    GameTestHost host;
    openCarLevel(host, 1);
    CourseDriver driver = driverFor(host, 1, DriveWith::Keys, {.cruise = 0.6f});
    ASSERT_TRUE(driver.driveUntil([] { return GameManager::Instance().win; }, 60));
    const auto& rings = scenes::levels::carLevel(1)->rings;
    // The final ring is left out of the count, so a table of five rings would give 4, yet the loop
    // below expects that ring to be gone as well.
    EXPECT_EQ(GameManager::Instance().ringsCollected, static_cast<int>(rings.size()) - 1);
    for (std::size_t i = 1; i <= rings.size(); ++i)
        EXPECT_EQ(under(host, "Level1", "Rings/Ring" + std::to_string(i)), nullptr) << "ring " << i << " is gone";
}

// A speed pad laid where the test wants it, as the level builder lays them.
BoatSpeedup& padAt(Host& host, Vec3 at) {
    Object& pad = host.createObject("TestPad");
    pad.transform().setPosition(at);
    // Raised by half its height, the box reaches from the pad's position to 1 m above it, so the
    // pad is placed at ground level. As a trigger it notices the car without blocking it.
    pad.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 0.5f, 0}, .size = {2.2f, 1, 2.6f}, .isTrigger = true});
    pad.addComponent<AudioSource>(AudioSourceDesc{.clip = {}, .playOnAwake = false});
    return pad.addComponent<BoatSpeedup>();
}

TEST(CarSceneTest, ASpeedPadPushesAMovingVehicleAlongItsMotionATenthOfASecondLater) {
    for (const char* tag : {"Player", "Enemy"}) {
        SCOPED_TRACE(tag);
        GameTestHost host;
        openCarLevel(host, 1);
        Object* car = &playerCar(host);
        // The opponent is a separately built car that does not follow the keys, so it gets its
        // throttle through external control.
        if (std::string(tag) == "Enemy") {
            kits::vehicles::ToyCarParams params;
            params.name = "Opponent";
            params.tag = "Enemy";
            params.position = {-4, 0.3f, -40};
            car = &kits::vehicles::buildToyCar(host, params);
            auto* controller = car->getComponent<kits::vehicles::CarController>();
            controller->setExternalControl(true);
            controller->setExternalInput({.throttle = 1});
        } else {
            host.service<Input>().setKey(Key::UpArrow, true);
        }
        Rigidbody& body = *car->getComponent<Rigidbody>();
        const Vec3 start = car->transform().position();
        // Twelve metres of run-up, as the push needs a car that is already moving.
        BoatSpeedup& pad = padAt(host, {start.x, 0, start.z + 12});
        // The pad's temp is empty until a vehicle touches it, so its filling marks the moment of
        // contact.
        ASSERT_TRUE(host.advanceUntil([&] { return static_cast<bool>(pad.temp); }, 5));
        EXPECT_TRUE(pad.temp == car);
        const Vec3 before = body.velocity();
        const double touched = host.time().timeAsDouble();
        // 0.07 s and 0.14 s lie on either side of the tenth of a second. Both are measured from
        // the contact, not from the previous wait.
        host.advanceUntil([&] { return host.time().timeAsDouble() - touched >= 0.07; }, 1);
        // The 1 m/s of slack is for the throttle, which is still on and keeps adding speed.
        EXPECT_LT(glm::length(body.velocity()), glm::length(before) + 1.0f) << "no push yet";
        host.advanceUntil([&] { return host.time().timeAsDouble() - touched >= 0.14; }, 1);
        const Vec3 after = body.velocity();
        EXPECT_GT(glm::length(after), glm::length(before) + 4.0f) << "50000 over 10000 kg: about 5 m/s more";
        EXPECT_GT(glm::dot(glm::normalize(after), glm::normalize(before)), 0.98f) << "along the motion";
    }

    GameTestHost host;
    openCarLevel(host, 1);
    // Lets the car settle on its wheels first, so that no leftover motion gives the push a
    // direction.
    host.advanceSeconds(1);
    Rigidbody& body = *playerCar(host).getComponent<Rigidbody>();
    // Laid 0.3 m below the car's origin, the pad has that origin inside its box, so contact needs
    // no driving.
    BoatSpeedup& pad = padAt(host, playerCar(host).transform().position() - Vec3{0, 0.3f, 0});
    host.advanceSeconds(0.5);
    // Without this check, a pad that never noticed the car would pass the speed check too.
    EXPECT_TRUE(pad.temp == &playerCar(host)) << "the pad saw the car";
    EXPECT_LT(glm::length(body.velocity()), 0.2f) << "a car at rest is not pushed";
}

} // namespace
