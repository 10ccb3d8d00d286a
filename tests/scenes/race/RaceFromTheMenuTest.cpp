// Each race played the way a child reaches it: Play on the main menu, the race's card on the
// level grid, Start, the loading wait, the countdown, two laps on the keys, and the result popup
// over the replay, with the stars saved.
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "kits/vehicles/RunRecorder.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/race/RaceTestKit.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

struct FromTheMenu : ::testing::TestWithParam<int> {};

TEST_P(FromTheMenu, TheRaceIsWonToItsResultWithTheReplayBehind) {
    const int level = GetParam();
    // Offline, so no advert comes between the grid and the race.
    GameTestHost host(NetworkReachability::NotReachable);
    // Every level open and the privacy question answered, as after a long time of play.
    host.prefs().setInt("Level", 12);
    host.prefs().setInt("Consent", 1);
    host.prefs().setInt("Policy", 1);
    scenetest::open(host, scenes::kMainMenu);
    ASSERT_FALSE(shown(host, "Policy"));
    tap(host, "BtnPlay");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 3));
    host.advanceSeconds(1.6);

    // Four cards a page: turn forward to the race's page.
    for (int page = 0; page < (level - 1) / 4; ++page) tap(host, "BtnNext");
    const std::string card = "Level" + std::to_string(level);
    ASSERT_TRUE(shown(host, card));
    tap(host, card);
    tap(host, "BtnStart");
    const std::string scene = level == 6 ? "RC Car OI" : "Boat Racing";
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == scene; }, 8));
    host.runFrame(racetest::kRaceFrame);
    ASSERT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), level);
    ASSERT_NE(StartRace::Static.get(), nullptr) << "the race start of level " << level;

    racetest::KeyDriver driver{host};
    ASSERT_TRUE(driver.driveUntil([] { return GameManager::Instance().win || GameManager::Instance().gameover; }, 300));
    driver.release();
    EXPECT_TRUE(GameManager::Instance().win);
    EXPECT_TRUE(host.findObjectOfType<kits::vehicles::RunRecorder>()->playing());
    host.advanceSeconds(2, racetest::kRaceFrame);
    EXPECT_TRUE(shown(host, level == 12 ? "AllCompletePopup" : "CompletePopup"));
    EXPECT_EQ(host.prefs().getInt("l" + std::to_string(level) + "Star"), 3) << "a won race stores three stars";
}

INSTANTIATE_TEST_SUITE_P(Races, FromTheMenu, ::testing::Values(3, 6, 9, 12));

} // namespace
