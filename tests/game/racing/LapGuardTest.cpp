// The game's own lap count (the wrong-way guard) with its read-out, the finish-line dispatch
// through real trigger contacts, and the stop of an opponent that crosses the line on its last
// lap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/racing/FinishLine.h"
#include "game/racing/RacingGameplay.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/BoatController.h"
#include "kits/vehicles/NavigationAgent.h"
#include "kits/vehicles/ToyBoatBuilder.h"
#include "kits/vehicles/WaterSurface.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

struct LapGuard : ::testing::Test {
    TestHost host;
    RacingGameplay* laps = nullptr;
    Text* readout = nullptr;
    void SetUp() override {
        readout = &host.createObject("LapsText").addComponent<Text>(TextDesc{.text = "Lap"});
        laps = &host.createObject("RacingGameplay").addComponent<RacingGameplay>();
        laps->lapText = readout;
    }
    // R reseter, M midline, P postFinish, F finish line.
    void cross(const std::string& sequence) {
        for (char c : sequence) switch (c) {
            case 'R': laps->ResetWay(); break;
            case 'M': laps->MidWay(); break;
            case 'P': laps->PostWay(); break;
            case 'F': laps->IncreaseLap(); break;
            default: FAIL() << "no line " << c;
            }
    }
};

TEST_F(LapGuard, CountsOnlyLapsDrivenInTheCourseOrder) {
    struct Case {
        const char* sequence;
        int opponentsFinished;
        int lap;
        int wrongWay;
        const char* log; // "" for none
    };
    const Case cases[] = {
        {"F", 0, 1, 0, ""},                 // the line alone
        {"RMPF", 0, 2, 2, ""},              // one lap in order
        {"RMPFF", 0, 2, 2, ""},             // re-crossing the line counts once
        {"RMPFMPF", 0, 2, 2, ""},           // no reseter since the last lap
        {"PMRF", 0, 1, 0, ""},              // backwards round the course
        {"RPMF", 0, 1, 1, ""},              // post-finish before the midline
        {"RMF", 0, 1, 1, ""},               // skipped the post-finish line
        {"RMPRF", 0, 1, 0, ""},             // a reseter after the post-finish undoes the lap
        {"RMPFRMPF", 0, 2, 2, "Win"},       // second lap with fewer than two finished: back to 2
        {"RMPFRMPF", 1, 2, 2, "Win"},
        {"RMPFRMPF", 2, 3, 2, "Fail"},      // two or more finished: stays 3
        {"RMPFRMPFRMPF", 0, 2, 2, "Win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sequence) + " with " + std::to_string(c.opponentsFinished) + " finished");
        laps->lap = 1;
        laps->wrongWayCounter = 0;
        laps->once = false;
        laps->scoreRank = 1 + c.opponentsFinished;
        Log::clear();
        cross(c.sequence);
        EXPECT_EQ(laps->lap, c.lap);
        EXPECT_EQ(laps->wrongWayCounter, c.wrongWay);
        EXPECT_EQ(Log::contains(LogLevel::Info, "Win"), std::string(c.log) == "Win");
        EXPECT_EQ(Log::contains(LogLevel::Info, "Fail"), std::string(c.log) == "Fail");
    }
}

TEST_F(LapGuard, ReadOutKeepsItsSceneTextForTwoSecondsThenShowsTotalOverLap) {
    host.advanceSeconds(1.9);
    EXPECT_EQ(readout->text(), "Lap");
    host.advanceSeconds(0.2);
    EXPECT_EQ(readout->text(), "2/1");
    cross("RMPF");
    host.advanceSeconds(1.5);
    EXPECT_EQ(readout->text(), "2/1") << "refreshed every 2 s only";
    host.advanceSeconds(0.6);
    EXPECT_EQ(readout->text(), "2/2");

    // Disabled, it stops; enabled again, it waits 2 s before writing.
    laps->setEnabled(false);
    laps->lap = 3;
    host.advanceSeconds(3);
    EXPECT_EQ(readout->text(), "2/2");
    laps->setEnabled(true);
    host.advanceSeconds(1.9);
    EXPECT_EQ(readout->text(), "2/2");
    host.advanceSeconds(0.2);
    EXPECT_EQ(readout->text(), "2/3");
}

// A kinematic box moved into each trigger, the way a racer's collider arrives.
Object& visitor(TestHost& host, const char* tag) {
    Object& o = host.createObject(std::string(tag) + "Body");
    o.setTag(tag);
    o.transform().setPosition({0, 0, -20});
    o.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
    o.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 1, 1}});
    return o;
}

TEST_F(LapGuard, LinesDispatchOnTheTagOfTheEnteringCollider) {
    const FinishLine::FinishType order[] = {FinishLine::FinishType::reseter, FinishLine::FinishType::midline,
                                            FinishLine::FinishType::postFinish, FinishLine::FinishType::finishLine};
    std::vector<Object*> lines;
    float x = 0;
    for (auto type : order) {
        Object& line = host.createObject("Line");
        line.transform().setPosition({x, 0, 0});
        line.addComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}, .isTrigger = true});
        auto& f = line.addComponent<FinishLine>();
        f.obj = laps;
        f.colType = type;
        lines.push_back(&line);
        x += 10;
    }
    Object& stranger = visitor(host, "Untagged");
    Object& player = visitor(host, "Player");
    auto visit = [&](Object& who) {
        for (Object* line : lines) {
            who.transform().setPosition(line->transform().position());
            host.advanceFrames(2);
            who.transform().setPosition({0, 0, -20});
            host.advanceFrames(2);
        }
    };
    visit(stranger);
    EXPECT_EQ(laps->lap, 1);
    EXPECT_EQ(laps->wrongWayCounter, 0);
    visit(player);
    EXPECT_EQ(laps->lap, 2);
}

TEST(OpponentAtTheLine, OnItsLastLapItCountsAndStopsTwoSecondsLater) {
    TestHost host;
    host.createObject("Water").addComponent<kits::vehicles::WaterSurface>();
    auto& laps = host.createObject("RacingGameplay").addComponent<RacingGameplay>();
    kits::vehicles::ToyBoatParams p;
    p.tag = "Enemy";
    Object& boat = kits::vehicles::buildToyBoat(host, p);
    auto& agent = host.createObject("NavigationAgent", &boat.transform()).addComponent<kits::vehicles::NavigationAgent>();
    agent.waypoints = {{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}};
    auto& driver = boat.addComponent<kits::vehicles::AIDriver>();
    auto* controller = boat.getComponent<kits::vehicles::BoatController>();
    host.advanceFrames(2);

    // Round the square: each pass of waypoint 0 completes a lap.
    auto lapOnce = [&] {
        for (const Vec3& w : {Vec3{0, 0, 30}, Vec3{30, 0, 30}, Vec3{30, 0, 0}, Vec3{0, 0, 0}}) agent.follow(w);
    };
    agent.setNextWaypoint(1);
    lapOnce();
    ASSERT_EQ(driver.lapsCompleted(), 1);
    laps.CountEnemyLap(boat);
    EXPECT_EQ(laps.scoreRank, 1) << "not yet its last lap";
    lapOnce();
    ASSERT_EQ(driver.lapsCompleted(), 2);
    laps.CountEnemyLap(boat);
    EXPECT_EQ(laps.scoreRank, 2);
    laps.CountEnemyLap(boat); // its second collider on the line
    EXPECT_EQ(laps.scoreRank, 2) << "one vehicle finishes once";
    host.advanceSeconds(1.9);
    EXPECT_NE(boat.getComponent<kits::vehicles::AIDriver>(), nullptr) << "still racing for 2 s";
    host.advanceSeconds(0.2);
    EXPECT_EQ(boat.getComponent<kits::vehicles::AIDriver>(), nullptr);
    EXPECT_EQ(boat.getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(controller->externalControl);
    EXPECT_TRUE(controller->engineStopped());
    EXPECT_FALSE(agent.enabled());

    // A vehicle without its AI driver any more is ignored at the line.
    laps.CountEnemyLap(boat);
    EXPECT_EQ(laps.scoreRank, 2);
}

} // namespace
