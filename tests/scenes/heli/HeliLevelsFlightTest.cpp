// Every helicopter level is won by a scripted flight on the keys: a good flight (full forward
// speed where the way allows) earns three stars, a steady one (eight tenths of that) and an
// ordinary one (six tenths) two at least. The pars themselves are a nine-year-old's median time
// as the child model measures it (scenes/common/LevelPars.cpp).
#include <gtest/gtest.h>

#include <cstdio>

#include "game/gameplay/GamePlayScript.h"
#include "scenes/common/LevelPars.h"
#include "tests/scenes/heli/HeliSceneKit.h"

using namespace scenetest;
using testsupport::GameTestHost;

// One level per case, so the levels' flights run side by side.
struct HeliLevelsFlightTest : ::testing::TestWithParam<int> {};

TEST_P(HeliLevelsFlightTest, AGoodKeyFlightEarnsThreeStarsAndASteadyOrOrdinaryOneTwoAtLeast) {
    const scenes::levels::HeliLevel& level = *scenes::levels::heliLevel(GetParam());
    struct Case {
        const char* what;
        float cruise;
        int leastStars;
    };
    for (const Case c : {Case{"good", 1.0f, 3}, Case{"steady", 0.8f, 2}, Case{"ordinary", 0.6f, 2}}) {
        SCOPED_TRACE(std::string(c.what) + " flight of level " + std::to_string(level.level));
        GameTestHost host;
        openHeliLevel(host, level.level);
        HeliPilot pilot(host, level.route, {.cruise = c.cruise});
        // Counts the helicopters the spawn hub hands out: one more for each time it is shot down.
        int helicoptersFlown = 0;
        engine::Object* flying = nullptr;
        ASSERT_TRUE(pilot.flyUntil(
            [&] {
                auto* heli = helicopter(host);
                if (heli && &heli->object() != flying) ++helicoptersFlown, flying = &heli->object();
                return heliLevelEnded();
            },
            150))
            << "stuck before waypoint " << pilot.waypoint();
        host.advanceSeconds(1);
        const GameManager& record = GameManager::Instance();
        std::printf("[ measured ] level %2d, %-8s flight: %6.2f s (par %d), %d rings, %d shot down\n",
                    level.level, c.what, record.timeCounter,
                    scenes::parTimes()[static_cast<std::size_t>(level.level - 1)], record.ringsCollected,
                    helicoptersFlown - 1);
        ASSERT_TRUE(record.win) << "lost before waypoint " << pilot.waypoint() << " of "
                                << level.route.size();
        EXPECT_GE(GamePlayScript::Static->tempStar, c.leastStars);
        EXPECT_EQ(_PlayerPrefs::GetLevelStars(level.level), GamePlayScript::Static->tempStar);
    }
}

INSTANTIATE_TEST_SUITE_P(HeliLevels, HeliLevelsFlightTest, ::testing::Values(2, 5, 8, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
