// Every helicopter level is won by a scripted flight on the keys: a good flight (full forward
// speed where the way allows) earns three stars, a steady one (eight tenths of that) and an
// ordinary one (six tenths) two at least. The pars themselves are a nine-year-old's median time
// as the child model measures it (scenes/common/LevelPars.cpp).
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/Input.h"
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

// No course is won with three stars by holding one key: forward flies straight past the goal
// (or into a toy), sideways circles, and the rest hold the helicopter where it is.
TEST_P(HeliLevelsFlightTest, HoldingOneKeyAloneEarnsNoThreeStars) {
    const int level = GetParam();
    const int par = scenes::parTimes()[static_cast<std::size_t>(level - 1)];
    for (const engine::Key key : {engine::Key::W, engine::Key::A, engine::Key::D, engine::Key::Space}) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(key)) + " on level " + std::to_string(level));
        GameTestHost host;
        openHeliLevel(host, level);
        host.service<engine::Input>().setKey(key, true);
        // Three stars need the goal by the par time.
        host.advanceUntil(heliLevelEnded, par + 1);
        host.advanceSeconds(1.5);
        const GameManager& record = GameManager::Instance();
        EXPECT_FALSE(record.win && GamePlayScript::Static->tempStar == 3)
            << "won in " << record.timeCounter << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(HeliLevels, HeliLevelsFlightTest, ::testing::Values(2, 5, 8, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
