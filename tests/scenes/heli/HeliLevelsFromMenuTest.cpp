// The helicopter levels played as a child plays them, in one run of the game: from the main menu
// through the level selection into each helicopter level, flown into the goal, the result popup,
// then "Next" back to the level selection for the next one, and at the end "Menu" to the main
// menu.
#include <gtest/gtest.h>

#include "game/gameplay/GamePlayScript.h"
#include "tests/scenes/heli/HeliSceneKit.h"

using namespace scenetest;
using testsupport::GameTestHost;

TEST(HeliLevelsFromMenuTest, EachHelicopterLevelIsPlayedFromTheMainMenuToItsResultAndOn) {
    GameTestHost host;
    _PlayerPrefs::SetLevelNumber(11);
    open(host, "0_MainMenu");
    tap(host, "BtnAccept");
    tap(host, "BtnPlay");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 3));
    host.advanceSeconds(1.6);

    const auto& levels = scenes::levels::heliLevels();
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        pickLevel(host, level.level);
        tap(host, "BtnStart");
        ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "RC Heli OI"; }, 6));
        host.advanceFrames(2);
        ASSERT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), level.level);
        ASSERT_TRUE(shown(host, "HeliLevel" + std::to_string(level.level))) << "the level's own course";

        HeliPilot pilot(host, level.route, {.cruise = 0.8f});
        ASSERT_TRUE(pilot.flyUntil(heliLevelEnded, 150)) << "stuck before waypoint " << pilot.waypoint();
        host.advanceSeconds(1.6);
        ASSERT_TRUE(GameManager::Instance().win) << "lost before waypoint " << pilot.waypoint();
        EXPECT_TRUE(shown(host, "CompletePopup"));
        EXPECT_FALSE(shown(host, "FailPopup"));
        // The pars are a nine-year-old child's median time, which a steady flight may miss.
        EXPECT_GE(_PlayerPrefs::GetLevelStars(level.level), 2) << "a steady flight earns two stars at least";
        if (shown(host, "RatePopup")) tap(host, "BtnNo");

        if (&level != &levels.back()) {
            tap(host, "BtnNext");
            ASSERT_TRUE(
                host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 1));
            host.advanceSeconds(1.6);
        }
    }
    tap(host, "BtnCompleteMenu");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "0_MainMenu"; }, 5));
    for (const auto& level : levels)
        EXPECT_GE(_PlayerPrefs::GetLevelStars(level.level), 2) << level.level;
}
