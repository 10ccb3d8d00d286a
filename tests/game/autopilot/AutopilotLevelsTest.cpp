// Every level played by the autopilot headless, through the player's own inputs: each course
// won with three stars, each race finished first.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using autopilot::Autopilot;
using autopilot::AutopilotOptions;
using autopilot::LevelRun;
using testsupport::GameTestHost;

namespace {

LevelRun playLevel(GameTestHost& host, int level, AutopilotOptions options = {}) {
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    options.wholeGame = false;
    Autopilot& pilot = Autopilot::install(host, options);
    host.scenes().loadScene(game::sceneForLevel(level));
    host.advanceUntil([&] { return pilot.finished(); }, 420);
    return pilot.runs().empty() ? LevelRun{} : pilot.runs().back();
}

} // namespace

TEST(AutopilotLevelsTest, WinsEveryLevelWithThreeStars) {
    for (int level = 1; level <= game::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameTestHost host;
        const LevelRun run = playLevel(host, level);
        std::printf("[ autopilot ] level %2d: %s in %.2f s (par %d), %d stars, place %d, %llu frames\n", level,
                    run.won ? "won" : "lost", run.time, run.par, run.stars, run.place,
                    static_cast<unsigned long long>(run.frames));
        EXPECT_TRUE(run.won) << run.note;
        EXPECT_EQ(run.stars, 3);
        if (game::isRaceLevel(level)) {
            EXPECT_EQ(run.place, 1);
        }
    }
}

// The on-screen controls drive as the keys do: fingers on the gas, brake and arrow buttons, or
// on the gas and brake buttons and the steering wheel's rim.
TEST(AutopilotLevelsTest, WinsACarLevelAndABoatRaceOnTheOnScreenControls) {
    for (const autopilot::DriveWith with : {autopilot::DriveWith::Buttons, autopilot::DriveWith::Wheel})
        for (int level : {4, 3}) {
            SCOPED_TRACE("level " + std::to_string(level) + (with == autopilot::DriveWith::Buttons ? " on buttons" : " on the wheel"));
            GameTestHost host;
            AutopilotOptions options;
            options.with = with;
            const LevelRun run = playLevel(host, level, options);
            EXPECT_TRUE(run.won) << run.note;
            EXPECT_EQ(run.stars, 3) << run.time << " s";
        }
}
