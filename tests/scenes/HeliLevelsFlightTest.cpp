// Every helicopter level is won by a scripted flight on the keys: a good flight (full forward
// speed where the way allows) and a steady one (eight tenths of that) earn three stars, an
// ordinary one (six tenths) two. The
// times printed here are the measurements behind the par table (scenes/LevelPars.cpp).
#include <gtest/gtest.h>

#include <cstdio>

#include "game/gameplay/GamePlayScript.h"
#include "scenes/LevelPars.h"
#include "tests/scenes/HeliSceneKit.h"

using namespace scenetest;
using testsupport::GameTestHost;

TEST(HeliLevelsFlightTest, AGoodOrSteadyKeyFlightEarnsThreeStarsAndAnOrdinaryOneTwo) {
    struct Case {
        const char* what;
        float cruise;
        int stars;
    };
    for (const Case c : {Case{"good", 1.0f, 3}, Case{"steady", 0.8f, 3}, Case{"ordinary", 0.6f, 2}})
        for (const scenes::levels::HeliLevel& level : scenes::levels::heliLevels()) {
            SCOPED_TRACE(std::string(c.what) + " flight of level " + std::to_string(level.level));
            GameTestHost host;
            openHeliLevel(host, level.level);
            HeliPilot pilot(host, level.route, {.cruise = c.cruise});
            // Counts the helicopters the spawn hub hands out: one more for each time it is shot down.
            int helicoptersFlown = 0;
            engine::Object* flying = nullptr;
            ASSERT_TRUE(pilot.flyUntil([&] {
                auto* heli = helicopter(host);
                if (heli && &heli->object() != flying) ++helicoptersFlown, flying = &heli->object();
                return heliLevelEnded();
            }, 150)) << "stuck before waypoint " << pilot.waypoint();
            host.advanceSeconds(1);
            const GameManager& record = GameManager::Instance();
            std::printf("[ measured ] level %2d, %-8s flight: %6.2f s (par %d), %d rings, %d shot down\n", level.level,
                        c.what, record.timeCounter, scenes::parTimes()[static_cast<std::size_t>(level.level - 1)],
                        record.ringsCollected, helicoptersFlown - 1);
            ASSERT_TRUE(record.win) << "lost before waypoint " << pilot.waypoint() << " of " << level.route.size();
            EXPECT_EQ(GamePlayScript::Static->tempStar, c.stars);
            EXPECT_EQ(_PlayerPrefs::GetLevelStars(level.level), c.stars);
        }
}

// The helicopter levels played as a child plays them, in one run of the game: from the main menu
// through the level selection into each helicopter level, flown into the goal, the result popup,
// then "Next" back to the level selection for the next one, and at the end "Menu" to the main
// menu.
TEST(HeliLevelsFlightTest, EachHelicopterLevelIsPlayedFromTheMainMenuToItsResultAndOn) {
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
        EXPECT_EQ(_PlayerPrefs::GetLevelStars(level.level), 3) << "a steady flight earns three stars";
        if (shown(host, "RatePopup")) tap(host, "BtnNo");

        if (&level != &levels.back()) {
            tap(host, "BtnNext");
            ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "1_LevelSelection"; }, 1));
            host.advanceSeconds(1.6);
        }
    }
    tap(host, "BtnCompleteMenu");
    ASSERT_TRUE(host.advanceUntil([&] { return host.scenes().activeSceneName() == "0_MainMenu"; }, 5));
    for (const auto& level : levels) EXPECT_EQ(_PlayerPrefs::GetLevelStars(level.level), 3) << level.level;
}
