// Every car level is won by a scripted drive on the keys: a good drive (full speed where the way
// allows) earns three stars, an ordinary one (six tenths of that) two. The times printed here are
// the measurements behind the par table (scenes/LevelPars.cpp).
#include <gtest/gtest.h>

#include <cstdio>

#include "game/SceneNames.h"
#include "scenes/LevelPars.h"
#include "tests/scenes/CarSceneKit.h"

using namespace scenetest;
using testsupport::GameTestHost;

TEST(CarLevelsDriveTest, AGoodKeyDriveEarnsThreeStarsAndAnOrdinaryOneTwo) {
    struct Case {
        const char* what;
        float cruise;
        int stars;
    };
    for (const Case c : {Case{"good", 1.0f, 3}, Case{"ordinary", 0.6f, 2}})
        // Level 6 is a race, won at the finish (tests/scenes/WholeRaceTest), not at a goal.
        for (int level : {1, 4, 7, 10}) {
            SCOPED_TRACE(std::string(c.what) + " drive of level " + std::to_string(level));
            GameTestHost host;
            openCarLevel(host, level);
            CourseDriver driver = driverFor(host, level, DriveWith::Keys, {.cruise = c.cruise});
            ASSERT_TRUE(driver.driveUntil(levelEnded, 120)) << "stuck at " << driver.progress() << " m";
            host.advanceSeconds(1);
            const GameManager& record = GameManager::Instance();
            std::printf("[ measured ] level %2d, %-8s drive: %6.2f s (par %d), %d rings\n", level, c.what,
                        record.timeCounter, scenes::parTimes()[static_cast<std::size_t>(level - 1)],
                        record.ringsCollected);
            ASSERT_TRUE(record.win) << "lost at " << driver.progress() << " m of " << driver.length();
            EXPECT_EQ(GamePlayScript::Static->tempStar, c.stars);
            EXPECT_EQ(_PlayerPrefs::GetLevelStars(level), game::isRaceLevel(level) ? 3 : c.stars);
        }
}
