// The attract mode never stalls: a focus loss opens the level's pause popup, which the autopilot closes
// with its resume button as a child would, and a level held still by anything else is given up on the
// real clock, since game time no longer moves.
#include <gtest/gtest.h>

#include "engine/platform/AppFocus.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using autopilot::Autopilot;
using autopilot::AutopilotOptions;
using testsupport::GameTestHost;

namespace {

struct AttractModeTest : ::testing::Test {
    GameTestHost host;

    Autopilot& playLevelOne(AutopilotOptions options = {}) {
        scenes::registerGameScenes(host.scenes().registry());
        _PlayerPrefs::SetLevelNumber(1);
        _PlayerPrefs::SetCurrentLevelNumber(1);
        options.wholeGame = false;
        Autopilot& pilot = Autopilot::install(host, options);
        host.scenes().loadScene(game::sceneForLevel(1));
        return pilot;
    }
    void setFocused(bool focused) { host.service<engine::AppFocus>().setFocused(focused); }
};

TEST_F(AttractModeTest, FocusLossesPauseTheLevelAndTheAutopilotResumesIt) {
    Autopilot& pilot = playLevelOne();
    host.advanceSeconds(3);
    for (int loss = 0; loss < 2; ++loss) {
        SCOPED_TRACE(loss);
        setFocused(false);
        host.advanceFrames(2);
        ASSERT_EQ(host.time().timeScale(), 0) << "the focus loss paused the level";
        const float clockAtPause = GameManager::Instance().timeCounter;
        // The second loss comes back before the autopilot looks again; the first stays away.
        if (loss == 1) setFocused(true);
        host.advanceSeconds(4);
        EXPECT_EQ(host.time().timeScale(), 1) << "resumed";
        EXPECT_GT(GameManager::Instance().timeCounter, clockAtPause) << "the level's clock runs again";
        setFocused(true);
        host.advanceSeconds(2);
    }
    ASSERT_TRUE(host.advanceUntil([&] { return pilot.finished(); }, 200));
    ASSERT_FALSE(pilot.runs().empty());
    EXPECT_TRUE(pilot.runs().back().won) << pilot.runs().back().note;
}

TEST_F(AttractModeTest, ALevelHeldStillIsGivenUpOnTheRealClock) {
    AutopilotOptions options;
    options.levelRealTimeout = 20;
    Autopilot& pilot = playLevelOne(options);
    host.advanceSeconds(2);
    // Held at time scale 0 with no popup to press: game time stands, real time goes on.
    host.time().setTimeScale(0);
    EXPECT_TRUE(host.advanceUntil([&] { return pilot.finished(); }, 30));
    ASSERT_FALSE(pilot.runs().empty());
    EXPECT_FALSE(pilot.runs().back().won);
    EXPECT_EQ(pilot.runs().back().note, "timed out (real time)");
    EXPECT_LT(GameManager::Instance().timeCounter, 3) << "given up on real time, not on game time";
}

} // namespace
