// The real races keep close and end when they are lost: the opponents follow the player's pace,
// settling a few metres behind a steady player, crawling at the bottom of their band behind one
// who waits and pressing on at its top behind one who drives flat out; a race the player can no
// longer win (an opponent is home first) ends a few seconds later through the fail popup, saying
// who won, without waiting for the player to come round.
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

RacePace& paceOf(GameTestHost& host) {
    return *host.findObjectOfType<RacePace>();
}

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

TEST_P(CloseRace, APlayerWhoWaitsKeepsTheOpponentsAtTheBottomOfTheirBand) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RacePace& pace = paceOf(host);
    ASSERT_FALSE(pace.opponents.empty());
    // The player waits on the grid; the opponents drive away, slowly.
    host.advanceSeconds(20, racetest::kRaceFrame);
    EXPECT_LT(pace.playerPace(), 0.2f);
    for (const auto& driver : pace.opponents) {
        ASSERT_TRUE(driver) << "no opponent is home yet";
        SCOPED_TRACE(driver->object().name());
        EXPECT_GT(pace.gapOf(*driver), 20) << "still racing";
        EXPECT_NEAR(driver->paceFactor, pace.band.slowest, 0.01f);
    }
}

TEST_P(CloseRace, ASteadyPlayerLeadsTheOpponentsByTheBandsLead) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RacePace& pace = paceOf(host);
    // Well within what the opponents can match: they fall in behind at the band's lead.
    KeyDriver driver{host, 5.0f};
    driver.driveUntil([&] { return host.time().timeAsDouble() > 75; }, 200);
    EXPECT_NEAR(pace.playerPace(), 5.0f, 1.0f);
    for (const auto& d : pace.opponents) {
        ASSERT_TRUE(d);
        SCOPED_TRACE(d->object().name());
        EXPECT_NEAR(pace.gapOf(*d), -pace.band.lead, 6.0f);
        EXPECT_GT(d->paceFactor, pace.band.slowest);
        EXPECT_LT(d->paceFactor, pace.band.fastest);
    }
    driver.release();
}

TEST_P(CloseRace, OpponentsFarBehindAFastPlayerPressOnAtTheTopOfTheirBand) {
    GameTestHost host;
    racetest::openRace(host, GetParam());
    waitForGo(host);
    RacePace& pace = paceOf(host);
    KeyDriver driver{host};
    driver.driveUntil([&] { return host.time().timeAsDouble() > 50; }, 200);
    for (const auto& d : pace.opponents) {
        ASSERT_TRUE(d);
        SCOPED_TRACE(d->object().name());
        EXPECT_LT(pace.gapOf(*d), -pace.band.lead) << "the player flat out is ahead of every place";
        EXPECT_NEAR(d->paceFactor, pace.band.fastest, 0.01f);
    }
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
    ASSERT_TRUE(host.advanceUntil([&] { return record.gameover; }, 30, racetest::kRaceFrame))
        << "never ended";
    const double waited = host.time().timeAsDouble() - home;
    EXPECT_NEAR(waited, referee.decidedDelay, 0.1) << "game seconds from the winner home to the end";
    EXPECT_FALSE(record.win);
    EXPECT_TRUE(screen.popups[1]->activeSelf()) << "the fail popup";
    EXPECT_TRUE(screen.popups[1]->getComponent<Image>()->enabled())
        << "with its backdrop: there is no replay";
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
    EXPECT_EQ(screen.EndCause().kind, LevelEndCause::Kind::RaceDecided) << "the fail popup says why";
    EXPECT_EQ(screen.EndCause().place, referee.place());
}

INSTANTIATE_TEST_SUITE_P(Levels, CloseRace, ::testing::Values(3, 6, 9, 12));

} // namespace
