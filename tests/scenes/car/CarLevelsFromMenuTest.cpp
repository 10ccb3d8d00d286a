// The car levels played as a child plays them, in one run of the game: from the main menu
// through the level selection into each car level, driven to the goal, the result popup, then
// "Next" back to the level selection for the next one, and at the end "Menu" to the main menu.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/Text.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using namespace scenetest;
using testsupport::GameTestHost;

namespace {

TEST(CarLevelsFromMenuTest, EachCarLevelIsPlayedFromTheMainMenuToItsResultAndOn) {
    GameTestHost host;
    _PlayerPrefs::SetLevelNumber(10);
    open(host, "0_MainMenu");
    tap(host, "BtnAccept");
    tap(host, "BtnPlay");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 3));
    host.advanceSeconds(1.6);

    const int levels[] = {1, 4, 7, 10};
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        pickLevel(host, level);
        tap(host, "BtnStart");
        ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "RC Car OI"; }, 6));
        host.advanceFrames(2);
        ASSERT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), level);
        ASSERT_TRUE(shown(host, "Level" + std::to_string(level))) << "the level's own course";

        CourseDriver driver = driverFor(host, level, DriveWith::Keys, {.cruise = 0.8f});
        ASSERT_TRUE(driver.driveUntil(levelEnded, 120)) << "stuck at " << driver.progress() << " m";
        host.advanceSeconds(1.6);
        ASSERT_TRUE(GameManager::Instance().win) << "lost at " << driver.progress() << " m of " << driver.length();
        EXPECT_TRUE(shown(host, "CompletePopup"));
        EXPECT_FALSE(shown(host, "FailPopup"));
        EXPECT_GE(_PlayerPrefs::GetLevelStars(level), 2) << "a steady drive earns at least two stars";
        int lit = 0;
        for (const auto& star : GamePlayScript::Static->stars1) lit += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, GamePlayScript::Static->tempStar);
        {
            const float t = GameManager::Instance().timeCounter;
            char expected[32];
            std::snprintf(expected, sizeof expected, "%d:%02d.%d", static_cast<int>(t) / 60, static_cast<int>(t) % 60,
                          static_cast<int>(t * 10) % 10);
            Object* time = named(host, "ResultTime");
            ASSERT_TRUE(time && time->activeInHierarchy());
            EXPECT_EQ(time->transform().find("Time")->object().getComponent<Text>()->text(), expected)
                << "the popup shows the rated time";
        }
        // The third win of the run asks for a rating over the result; "Later" closes it.
        EXPECT_EQ(shown(host, "RatePopup"), level == 7);
        if (shown(host, "RatePopup")) tap(host, "BtnNo");

        if (level != levels[std::size(levels) - 1]) {
            tap(host, "BtnNext");
            ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 1));
            host.advanceSeconds(1.6);
        }
    }
    tap(host, "BtnCompleteMenu");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "0_MainMenu"; }, 5));
    for (int level : levels) EXPECT_GE(_PlayerPrefs::GetLevelStars(level), 2) << level;
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 10) << "no star stage opens past 10 below 24 stars";
}

} // namespace
