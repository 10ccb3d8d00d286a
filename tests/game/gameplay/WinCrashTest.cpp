// A win survives a crash whole: the game is killed the moment its win is shown, and the save it leaves
// holds the stars, the level they open and their total together. A save left by an older build that lost
// the unlock is repaired when the game starts.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/ProgressRepair.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/common/GameplayScreen.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/TempDirectory.h"

using engine::SqlitePreferences;

namespace {

struct Start {
    int level;
    std::array<int, 12> stars;
};

// Plays the win of `start.level` in a child process on the real store file, and kills the child as soon
// as it says the win is on screen. Returns the child's answer ('1': the win showed).
char winAndGetKilled(const std::filesystem::path& file, const Start& start) {
    int ready[2];
    if (pipe(ready) != 0) return 0;
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        close(ready[0]);
        engine::Log::setEcho(false);
        testsupport::GameTestHost host(engine::NetworkReachability::NotReachable,
                                       std::make_unique<SqlitePreferences>(file));
        scenes::registerGameScenes(host.scenes().registry());
        host.scenes().registry().add("ScreenOnly", 7, [](engine::Host& h) { scenes::buildGameplayScreen(h); });
        _PlayerPrefs::SetLevelNumber(start.level);
        _PlayerPrefs::SetCurrentLevelNumber(start.level);
        for (int i = 0; i < 12; ++i) _PlayerPrefs::SetLevelStars(i + 1, start.stars[static_cast<std::size_t>(i)]);
        host.scenes().loadScene("ScreenOnly");
        host.advanceFrames(2);
        GamePlayScript& screen = *GamePlayScript::Static;
        screen.finalTime[static_cast<std::size_t>(start.level - 1)] = 60;
        GameManager::Instance().timeCounter = 10;
        screen.LevelWin();
        const char answer = GameManager::Instance().win && screen.popups[2]->activeSelf() ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        // No further frame runs: whatever the win left for later is lost with the process.
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    if (read(ready[0], &answer, 1) != 1) answer = 0;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

TEST(WinCrashTest, AWinKilledAsItShowsKeepsItsStarsItsUnlockAndItsTotal) {
    struct Case {
        const char* what;
        Start start;
        int levelAfter;
        int totalAfter;
    };
    const Case cases[] = {
        {"the sequential stage", {4, {3, 3, 3}}, 5, 12},
        {"the 14-star stage, reached by this win", {6, {3, 3, 3, 2}}, 7, 14},
        {"the 24-star stage", {9, {3, 3, 3, 3, 3, 3, 3, 3}}, 10, 27},
        {"a win that opens nothing", {6, {3, 3, 2, 2}}, 6, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platformtest::TempDirectory folder;
        const auto file = folder / "preferences.db";
        ASSERT_EQ(winAndGetKilled(file, c.start), '1');

        SqlitePreferences reopened(file);
        ASSERT_TRUE(reopened.persistent());
        EXPECT_EQ(reopened.getInt(_PlayerPrefs::StarKey(c.start.level)), 3);
        EXPECT_EQ(reopened.getInt("Level"), c.levelAfter);
        EXPECT_EQ(reopened.getInt("TotalStars"), c.totalAfter);
        EXPECT_EQ(ProgressRepair::Repair(reopened), 0) << "nothing for the start to repair";
    }
}

TEST(WinCrashTest, ASaveThatLostItsUnlockIsRepairedWhenTheGameStarts) {
    platformtest::TempDirectory folder;
    const auto file = folder / "preferences.db";
    {
        // What a kill between the two commits of an older build left: level 6 won, 14 stars, 7 locked.
        SqlitePreferences store(file);
        const std::array<int, 12> stars = {3, 3, 3, 2, 0, 3};
        for (int i = 0; i < 12; ++i) store.setInt(_PlayerPrefs::StarKey(i + 1), stars[static_cast<std::size_t>(i)]);
        store.setInt("Level", 6);
        store.setInt("L6", 1);
        store.setInt("TotalStars", 11);
    }
    engine::Log::setEcho(false);
    {
        SqlitePreferences store(file);
        EXPECT_EQ(ProgressRepair::Repair(store), 2);
    }
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.getInt("Level"), 7) << "the repair reached the disk";
    EXPECT_EQ(reopened.getInt("TotalStars"), 14);
}

} // namespace
