// Every car level is won by a scripted drive on the keys: a good drive (full speed where the way
// allows) and a steady one (eight tenths of that) earn three stars, an ordinary one (six tenths)
// two at least. The pars themselves are a nine-year-old's median time as the child model
// measures it (scenes/common/LevelPars.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "game/SceneNames.h"
#include "scenes/common/LevelPars.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace scenetest;
using testsupport::GameTestHost;

// One level per case, so the levels' drives run side by side.
struct CarLevelsDriveTest : ::testing::TestWithParam<int> {};

TEST_P(CarLevelsDriveTest, AGoodOrSteadyKeyDriveEarnsThreeStarsAndAnOrdinaryOneTwoAtLeast) {
    const int level = GetParam();
    struct Case {
        const char* what;
        float cruise;
        int leastStars;
    };
    for (const Case c : {Case{"good", 1.0f, 3}, Case{"steady", 0.8f, 3}, Case{"ordinary", 0.6f, 2}}) {
        SCOPED_TRACE(std::string(c.what) + " drive of level " + std::to_string(level));
        GameTestHost host;
        openCarLevel(host, level);
        CourseDriver driver = driverFor(host, level, DriveWith::Keys, {.cruise = c.cruise});
        // How high the car rose over the middle of each ramp, and over the flat elsewhere: the
        // course climbs every ramp of the scene.
        const auto& ramps = scenes::levels::carLevel(level)->ramps;
        std::vector<float> overRamp(ramps.size(), 0.0f);
        float flatHighest = 0;
        const engine::Object& car = playerCar(host);
        auto watchHeight = [&] {
            const engine::Vec3 at = car.transform().position();
            bool nearRamp = false;
            for (std::size_t i = 0; i < ramps.size(); ++i) {
                const float yaw = glm::radians(ramps[i].yaw);
                const engine::Vec3 middle =
                    ramps[i].position +
                    0.5f * ramps[i].length * engine::Vec3{std::sin(yaw), 0, std::cos(yaw)};
                const float away = glm::length(engine::Vec3{at.x - middle.x, 0, at.z - middle.z});
                if (away < 0.8f) overRamp[i] = std::max(overRamp[i], at.y);
                nearRamp = nearRamp || away < ramps[i].length + 2;
            }
            // Past the drop onto its wheels at the start.
            const float clock = GameManager::Instance().timeCounter;
            if (!nearRamp && clock > 1 && !GameManager::Instance().win)
                flatHighest = std::max(flatHighest, at.y);
            return levelEnded();
        };
        ASSERT_TRUE(driver.driveUntil(watchHeight, 120)) << "stuck at " << driver.progress() << " m";
        for (std::size_t i = 0; i < ramps.size(); ++i)
            EXPECT_GT(overRamp[i], flatHighest + 0.4f * ramps[i].height) << "climbed ramp " << i + 1;
        host.advanceSeconds(1);
        const GameManager& record = GameManager::Instance();
        std::printf("[ measured ] level %2d, %-8s drive: %6.2f s (par %d), %d rings\n", level, c.what,
                    record.timeCounter, scenes::parTimes()[static_cast<std::size_t>(level - 1)],
                    record.ringsCollected);
        ASSERT_TRUE(record.win) << "lost at " << driver.progress() << " m of " << driver.length();
        EXPECT_GE(GamePlayScript::Static->tempStar, c.leastStars);
        EXPECT_EQ(_PlayerPrefs::GetLevelStars(level), game::isRaceLevel(level) ? 3 : GamePlayScript::Static->tempStar);
    }
}

// Level 6 is a race, won at the finish (tests/scenes/WholeRaceTest), not at a goal.
INSTANTIATE_TEST_SUITE_P(CarLevels, CarLevelsDriveTest, ::testing::Values(1, 4, 7, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
