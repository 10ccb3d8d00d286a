// The real races keep close and end when they are lost: the opponents ease off far ahead of the
// player and press on once the player is well ahead, within the race's band; a race the player
// can no longer win (an opponent is home first) ends a few seconds later through the fail popup,
// saying who won, without waiting for the player to come round.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/progress/GameManager.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/racing/RacePace.h"
#include "game/racing/RaceReferee.h"
#include "game/racing/Rankline_Lap.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/RunRecorder.h"
#include "tests/scenes/race/RaceTestKit.h"

using namespace engine;
using racetest::KeyDriver;
using testsupport::GameTestHost;

namespace {

RacePace& paceOf(GameTestHost& host) { return *host.findObjectOfType<RacePace>(); }

void waitForGo(GameTestHost& host) {
    ASSERT_TRUE(host.advanceUntil([] { return StartRace::Static && StartRace::Static->started(); }, 10,
                                  racetest::kRaceFrame));
}

bool anOpponentIsHome() {
    for (const auto& car : StartRace::Static->aiCars)
        if (car->getComponent<Rankline_Lap>()->hasFinished) return true;
    return false;
}

struct CloseRace : ::testing::TestWithParam<int> {};

TEST_P(CloseRace, OpponentsFarAheadEaseOffToTheSlowestShareOfTheirPace) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RacePace& pace = paceOf(host);
    ASSERT_FALSE(pace.opponents.empty());
    // The player waits on the grid; the opponents drive away.
    const auto farAhead = [&] {
        for (const auto& driver : pace.opponents)
            if (driver && pace.gapOf(*driver) < pace.band.easeOffGap + 5) return false;
        return true;
    };
    ASSERT_TRUE(host.advanceUntil(farAhead, 120, racetest::kRaceFrame));
    host.advanceSeconds(3, racetest::kRaceFrame);
    for (const auto& driver : pace.opponents) {
        ASSERT_TRUE(driver) << "no opponent is home yet";
        SCOPED_TRACE(driver->object().name());
        EXPECT_NEAR(driver->paceFactor, pace.band.slowest, 0.01f);
        EXPECT_LT(driver->paceFactor, pace.band.level);
    }
}

TEST_P(CloseRace, OpponentsWellBehindPressOnAndTheRaceStaysClose) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RacePace& pace = paceOf(host);
    KeyDriver driver{host};
    kits::vehicles::AIDriver* last = nullptr;
    // Flat out past them all: the one furthest behind presses on.
    const auto oneWellBehind = [&] {
        for (const auto& d : pace.opponents)
            if (d && pace.gapOf(*d) < -pace.band.pressOnGap) last = d.get();
        return last != nullptr;
    };
    ASSERT_TRUE(driver.driveUntil(oneWellBehind, 200)) << "the player never got well ahead";
    for (int i = 0; i < 60 && pace.gapOf(*last) < -pace.band.pressOnGap; ++i) driver.step();
    EXPECT_GT(last->paceFactor, pace.band.level);
    EXPECT_LE(last->paceFactor, pace.band.fastest + 1e-4f);
    driver.release();
}

TEST_P(CloseRace, ALostRaceEndsAFewSecondsAfterTheWinnerIsHome) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RaceReferee& referee = *RaceReferee::Static;
    ASSERT_TRUE(host.advanceUntil(anOpponentIsHome, 600, racetest::kRaceFrame)) << "nobody came home";
    const double home = host.time().timeAsDouble();
    const GameManager& record = GameManager::Instance();
    GamePlayScript& screen = *GamePlayScript::Static;
    EXPECT_EQ(referee.ending(), RaceReferee::Ending::Racing);
    ASSERT_TRUE(host.advanceUntil([&] { return record.gameover; }, 30, racetest::kRaceFrame)) << "never ended";
    const double waited = host.time().timeAsDouble() - home;
    EXPECT_NEAR(waited, referee.decidedDelay, 0.1) << "game seconds from the winner home to the end";
    EXPECT_FALSE(record.win);
    EXPECT_TRUE(screen.popups[1]->activeSelf()) << "the fail popup";
    EXPECT_TRUE(screen.popups[1]->getComponent<Image>()->enabled()) << "with its backdrop: there is no replay";
    EXPECT_FALSE(host.findObjectOfType<kits::vehicles::RunRecorder>()->playing());
    EXPECT_FALSE(StartRace::Static->lapsText->activeSelf());
    EXPECT_FALSE(StartRace::Static->positionText->activeSelf());
    for (const auto& mesh : PositoningMeshContols::Static->meshes)
        EXPECT_FALSE(mesh->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(racetest::playerVehicle().getComponent<kits::vehicles::VehicleController>()->engineStopped());
    EXPECT_EQ(referee.ending(), RaceReferee::Ending::Decided);
    EXPECT_FALSE(referee.winner().empty());
    EXPECT_EQ(referee.reason(), referee.winner() + " won the race");
    EXPECT_GE(referee.place(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, CloseRace, ::testing::Values(3, 6, 9, 12));

} // namespace
