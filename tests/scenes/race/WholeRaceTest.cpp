// Whole races in the real race scenes (the boat races and the car race), driven by held keys: a
// player faster than the opponents finishes first and wins, one held back finishes later and
// loses; either way the run replays behind the result popup, the referee says how it ended and
// the opponents that finish are stopped.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/FailReasonText.h"
#include "tests/scenes/SceneTestKit.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/racing/RacePace.h"
#include "game/racing/RaceReferee.h"
#include "game/racing/RacingGameplay.h"
#include "kits/vehicles/NavigationAgent.h"
#include "game/progress/GameManager.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/RunRecorder.h"
#include "kits/vehicles/VehicleController.h"
#include "tests/scenes/race/RaceTestKit.h"

using namespace engine;
using racetest::KeyDriver;
using testsupport::GameTestHost;

namespace {

struct RaceOutcome {
    bool finished = false;
    int place = 0;
    double gameSeconds = 0;
    // Tracker complaints logged during the race: a sound course chain gives none.
    std::size_t trackerErrors = 0;
};

// `ownPace`: the opponents drive at their own pace (not the player's) and the referee lets a
// lost race run on until the player is home too (it would otherwise end it a few seconds after
// the winner).
RaceOutcome race(GameTestHost& host, int level, float speedCap, bool ownPace = false) {
    Log::clear();
    racetest::openRace(host, level);
    if (ownPace) {
        RaceReferee::Static->decidedDelay = 1e6f;
        host.findObjectOfType<RacePace>()->setEnabled(false);
    }
    KeyDriver driver{host, speedCap};
    auto* racer = racetest::playerVehicle().getComponent<PlayerBehaviour>();
    RaceOutcome out;
    out.finished = driver.driveUntil([&] { return racer->playerFinalPosition != 0; }, 400);
    driver.release();
    out.place = racer->playerFinalPosition;
    out.gameSeconds = GameManager::Instance().timeCounter;
    out.trackerErrors = Log::count("Rankline Error");
    return out;
}

void expectReplayBehindResult(GameTestHost& host, int popup) {
    auto* recorder = host.findObjectOfType<kits::vehicles::RunRecorder>();
    EXPECT_TRUE(recorder->playing()) << "the player's run replays";
    EXPECT_FALSE(recorder->recording());
    EXPECT_TRUE(racetest::playerVehicle().getComponent<kits::vehicles::VehicleController>()->externalControl);
    GamePlayScript& screen = *GamePlayScript::Static;
    EXPECT_TRUE(screen.popups[static_cast<std::size_t>(popup)]->activeSelf());
    // The win switches off the level-complete popup's backdrop; the final popup (level 12)
    // keeps its own.
    int bare = popup == 3 ? 2 : popup;
    EXPECT_FALSE(screen.popups[static_cast<std::size_t>(bare)]->getComponent<Image>()->enabled())
        << "the popup shows without its backdrop";
    if (popup == 3) {
        EXPECT_TRUE(screen.popups[3]->getComponent<Image>()->enabled());
    }
    EXPECT_TRUE(screen.ZeroAlphaImage->activeSelf());
    EXPECT_FALSE(StartRace::Static->lapsText->activeSelf());
    EXPECT_FALSE(StartRace::Static->positionText->activeSelf());
    for (const auto& mesh : PositoningMeshContols::Static->meshes)
        EXPECT_FALSE(mesh->getComponent<MeshRenderer>()->enabled()) << "markers hidden at the finish";
}

// Every opponent the tracker saw finish is stopped a few seconds later.
void expectFinishedOpponentsStop(GameTestHost& host) {
    host.advanceSeconds(240, racetest::kRaceFrame * 3);
    int finished = 0;
    for (const auto& car : StartRace::Static->aiCars) {
        if (!car->getComponent<Rankline_Lap>()->hasFinished) continue;
        ++finished;
        auto* controller = car->getComponent<kits::vehicles::VehicleController>();
        EXPECT_EQ(car->getComponent<kits::vehicles::AIDriver>(), nullptr) << car->name();
        EXPECT_TRUE(controller->engineStopped()) << car->name();
        EXPECT_LT(std::abs(controller->speed()), 1.0f) << car->name();
    }
    EXPECT_GT(finished, 0);
    // Those that crossed the line on their last lap counted there and lost their collider too.
    const RacingGameplay& laps = *host.findObjectOfType<RacingGameplay>();
    EXPECT_EQ(laps.scoreRank, 1 + finished);
    for (const auto& car : StartRace::Static->aiCars) {
        if (!car->getComponent<Rankline_Lap>()->hasFinished) continue;
        EXPECT_FALSE(car->getComponentInChildren<kits::vehicles::NavigationAgent>(true)->enabled()) << car->name();
    }
}

struct WholeRace : ::testing::TestWithParam<int> {};

TEST_P(WholeRace, FlatOutThePlayerFinishesFirstAndWins) {
    GameTestHost host;
    RaceOutcome r = race(host, GetParam(), 1e9f);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.place, 1);
    EXPECT_EQ(RaceReferee::Static->ending(), RaceReferee::Ending::Finished);
    EXPECT_EQ(RaceReferee::Static->reason(), "You won the race");
    EXPECT_EQ(r.trackerErrors, 0u);
    EXPECT_TRUE(GameManager::Instance().win);
    EXPECT_FALSE(GameManager::Instance().gameover);
    expectReplayBehindResult(host, GetParam() == 12 ? 3 : 2);
    expectFinishedOpponentsStop(host);
}

TEST_P(WholeRace, HeldBackThePlayerFinishesLaterAndLoses) {
    GameTestHost host;
    RaceOutcome r = race(host, GetParam(), 4.0f, true);
    ASSERT_TRUE(r.finished);
    EXPECT_GT(r.place, 1);
    EXPECT_EQ(RaceReferee::Static->reason(), "You finished " + std::to_string(r.place) + (r.place == 2 ? "nd" : r.place == 3 ? "rd" : "th"));
    EXPECT_EQ(r.trackerErrors, 0u);
    EXPECT_TRUE(GameManager::Instance().gameover);
    EXPECT_FALSE(GameManager::Instance().win);
    EXPECT_EQ(scenetest::named(host, "FailReason")->getComponent<engine::Text>()->text(), "You finished " + PlaceOrdinal(r.place));
    expectReplayBehindResult(host, 1);
    expectFinishedOpponentsStop(host);
}

TEST_P(WholeRace, TheTrackerFindsEveryRacersNeighboursFromTheFirstFrame) {
    GameTestHost host;
    Log::clear();
    // As the game runs: the scene's first frames at 1/60 s.
    _PlayerPrefs::SetCurrentLevelNumber(GetParam());
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(game::sceneForLevel(GetParam()));
    for (int i = 0; i < 120; ++i) host.runFrame(1.0 / 60.0);
    EXPECT_EQ(Log::count("Rankline Error"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeRace, ::testing::Values(3, 6, 9, 12));

} // namespace
