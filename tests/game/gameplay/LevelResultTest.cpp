// The end of a level on the real gameplay screen: star rating, stored stars, the unlock
// stages, the interlock of win and loss, the rate prompt and GameOver's delay.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/MemoryPreferences.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/TimeHandler.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/common/GameplayScreen.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::named;
using scenetest::shown;
using testsupport::GameTestHost;

namespace {

// A scene holding just the gameplay screen; the fixture registers it and `open` loads it.
constexpr const char* kScreenScene = "ScreenOnly";

// The progress saved before a level is played: `level` is the highest open one, `current` the one
// being played, and `stars[i]` belongs to level i + 1.
struct Stored {
    int level = 1;   // "Level"
    int current = 1; // "levelConditions"
    std::array<int, 12> stars{};
};

// Tests call `open` to save progress and load the screen, then `winAt` or an ending on `screen()`,
// and then advance the host to let delayed effects run.
struct LevelResultTest : ::testing::Test {
    GameTestHost host;

    void SetUp() override {
        // The real scenes are needed as well, because a button on the screen can lead to one, as
        // BtnNext does to the level selection.
        scenes::registerGameScenes(host.scenes().registry());
        host.scenes().registry().add(kScreenScene, 7, [](Host& h) { scenes::buildGameplayScreen(h); });
    }
    // Saves the progress before loading, so the screen comes up with it. All twelve star counts
    // are written, zeros included, so nothing rated in an earlier case remains. The two frames
    // bring the scene up before a test uses it.
    void open(const Stored& stored) {
        _PlayerPrefs::SetLevelNumber(stored.level);
        _PlayerPrefs::SetCurrentLevelNumber(stored.current);
        for (int i = 0; i < 12; ++i) _PlayerPrefs::SetLevelStars(i + 1, stored.stars[static_cast<std::size_t>(i)]);
        host.scenes().loadScene(kScreenScene);
        host.advanceFrames(2);
    }
    // Valid only after `open`, since the script comes with the loaded scene.
    GamePlayScript& screen() { return *GamePlayScript::Static; }
    int litIn(const GamePlayScript::Objects& row) {
        int lit = 0;
        for (const auto& star : row) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
    // Counts over everything reported since the host was created, so a test that plays several
    // rounds gets their sum.
    int reportsOf(const std::string& key) {
        int n = 0;
        for (const auto& e : host.reported()) n += e.parameters.count(key) ? 1 : 0;
        return n;
    }
    // Wins with the clock at `seconds`, the level's par set to `par`.
    void winAt(float seconds, int par = 60) {
        // Levels count from 1 and the par times from 0. No frame runs between setting the clock
        // and the win, so the rating sees exactly `seconds`.
        screen().finalTime[static_cast<std::size_t>(_PlayerPrefs::GetCurrentLevelNumber() - 1)] = par;
        GameManager::Instance().timeCounter = seconds;
        screen().LevelWin();
    }
};

TEST_F(LevelResultTest, RatingStoringAndUnlockingFollowTheClockAndTheStages) {
    // `revealed` is the rating of this win, `storedStars` the best rating kept for the level
    // played, and `levelAfter` the highest open level afterwards. The first two can differ: 70 s
    // against a par of 60 reveals two stars, but a stored three stays.
    struct Case {
        const char* what;
        Stored stored;
        float seconds;
        int revealed;
        int storedStars;
        int levelAfter;
    };
    // Turns {level, stars} pairs into the array, leaving unnamed levels at 0: {6, 3} sets
    // `stars[5]` to 3.
    auto with = [](std::initializer_list<std::pair<int, int>> levelStars) {
        std::array<int, 12> stars{};
        for (auto [level, n] : levelStars) stars[static_cast<std::size_t>(level - 1)] = n;
        return stars;
    };
    // With par 60, up to 60 s gives three stars, below 90 s two, and from 90 s one. The star
    // stages count this win's stars: 3+3+3+2 is 11, and three more make the 14 that open level 7,
    // while 3+3+2+2 ends at 13 and opens nothing. A win opens at most one level, so even 30 stars
    // take 8 only to 9.
    const std::vector<Case> cases = {
        {"exactly par is three stars", {1, 1}, 60.0f, 3, 3, 2},
        {"just over par is two", {1, 1}, 60.01f, 2, 2, 2},
        {"just under par + 30 is two", {1, 1}, 89.99f, 2, 2, 2},
        {"par + 30 is one", {1, 1}, 90.0f, 1, 1, 2},
        {"a slower win keeps the best rating", {4, 4, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}})}, 70, 2, 3, 5},
        {"a race stores three whatever the time", {6, 6, with({{1, 1}})}, 500, 1, 3, 6},
        {"winning an earlier level opens nothing", {4, 2, with({{1, 3}})}, 10, 3, 3, 4},
        {"winning the highest open level opens the next", {4, 4}, 10, 3, 3, 5},
        {"level 5 opens 6 only, whatever the stars",
         {5, 5, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {6, 3}})}, 10, 3, 3, 6},
        {"14 stars reached by this win open level 7",
         {6, 6, with({{1, 3}, {2, 3}, {3, 3}, {4, 2}})}, 10, 3, 3, 7},
        {"13 stars open nothing", {6, 6, with({{1, 3}, {2, 3}, {3, 2}, {4, 2}})}, 10, 3, 3, 6},
        {"the 14-star stage stops the 24-star stage",
         {8, 1, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}})}, 10, 3, 3, 9},
        {"23 stars keep level 10 shut",
         {9, 1, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 2}, {8, 3}})}, 10, 3, 3, 9},
        {"24 stars open level 10",
         {9, 7, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {8, 3}})}, 10, 3, 3, 10},
        {"nothing opens past 12", {12, 10, with({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}})},
         10, 3, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.stored);
        winAt(c.seconds);
        EXPECT_EQ(screen().tempStar, c.revealed);
        // The third star lights 1.5 s after the win, so two seconds are enough for the full row.
        host.advanceSeconds(2);
        EXPECT_EQ(_PlayerPrefs::GetLevelStars(c.stored.current), c.storedStars);
        EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), c.levelAfter);
        EXPECT_EQ(litIn(screen().stars1), c.revealed);
        EXPECT_EQ(litIn(screen().stars2), c.revealed);
        EXPECT_TRUE(screen().popups[2]->activeSelf());
    }
}

TEST_F(LevelResultTest, StarsLightHalfASecondApartAndTheSoundStopsAtThreeSeconds) {
    open({1, 1});
    winAt(20);
    const Audio& audio = host.service<Audio>();
    EXPECT_TRUE(named(host, "Win")->getComponent<AudioSource>()->isPlaying());
    // Each pair is a wait and the stars lit after it. The waits add up to 0.4, 0.6, 0.9, 1.1 and
    // 1.6 s, which brackets the first two stars at 0.5 and 1.0 s and finds the third lit after 1.5
    // s.
    const std::vector<std::pair<double, int>> timeline = {{0.4, 0}, {0.2, 1}, {0.3, 1}, {0.2, 2}, {0.5, 3}};
    for (auto [wait, lit] : timeline) {
        host.advanceSeconds(wait);
        EXPECT_EQ(litIn(screen().stars1), lit);
    }
    EXPECT_FALSE(audio.paused());
    // Brings the total to 3.1 s, just past the moment when the sound pauses.
    host.advanceSeconds(1.5);
    EXPECT_TRUE(audio.paused()) << "all sound pauses 3 s after the win";
    EXPECT_EQ(reportsOf("Interstitial"), 1);
}

// The last level's popup takes the place of the usual one instead of joining it. At 30 s against a
// par of 60 the win still rates three stars.
TEST_F(LevelResultTest, LevelTwelveShowsTheAllLevelsPopup) {
    open({12, 12});
    winAt(30);
    host.advanceSeconds(1);
    EXPECT_TRUE(shown(host, "AllCompletePopup"));
    EXPECT_FALSE(shown(host, "CompletePopup"));
    EXPECT_EQ(_PlayerPrefs::GetAllLevelCompletion(), 1);
    EXPECT_EQ(_PlayerPrefs::GetL12Stars(), 3);
}

// One win is one commit of the store: a crash between separate commits once kept the stars without the
// unlock, the total or the completion mark the same win made. (That a batch is all-or-nothing on disk,
// killed at any moment, is the preferences store's own test; WinCrashTest kills a whole game at its win.)
TEST_F(LevelResultTest, AWinStoresEverythingItWritesInOneCommit) {
    struct Case {
        int level;
        std::array<int, 12> stars;
        std::vector<std::pair<const char*, int>> written;
    };
    // Every win here rates three, so the totals are the given stars plus 3: 11 + 3 = 14 for level
    // 6 and 24 + 3 = 27 for level 9. Level 12 lists no "Level" value because there is no level
    // left to open.
    const Case cases[] = {
        {5, {}, {{"l5Star", 3}, {"Level", 6}, {"TotalStars", 3}}},
        {6, {3, 3, 3, 2}, {{"l6Star", 3}, {"L6", 1}, {"Level", 7}, {"TotalStars", 14}}},
        {9, {3, 3, 3, 3, 3, 3, 3, 3}, {{"l9Star", 3}, {"L9", 1}, {"Level", 10}, {"TotalStars", 27}}},
        {12, {}, {{"l12Star", 3}, {"AllLevels", 1}, {"TotalStars", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open({c.level, c.level, c.stars});
        // The cast is unchecked and relies on this fixture's host using the in-memory store.
        auto& store = static_cast<MemoryPreferences&>(host.prefs());
        // Read after `open`, whose own writes must not count toward the win.
        const int commits = store.commitCount();
        winAt(10);
        // Checked before another frame runs, so the commit has to happen inside `LevelWin` itself.
        EXPECT_EQ(store.commitCount(), commits + 1);
        for (const auto& [key, value] : c.written) EXPECT_EQ(store.getInt(key), value) << key;
        // Gives any delayed write time to show up as a second commit.
        host.advanceSeconds(2);
        EXPECT_EQ(store.commitCount(), commits + 1) << "nothing of the win is left for later";
        // Drops the manager so that the next case does not begin with this one's win.
        GameManager::DiscardInstance();
    }
}

// The star stages once ran 0.8 s after the win, so leaving at once (or a crash) lost the level they
// open; now they are part of the win itself.
TEST_F(LevelResultTest, LeavingAtOnceKeepsTheLevelTheWinOpened) {
    std::array<int, 12> eleven{};
    // The eight levels not listed become 0. The 11 stars here and the win's three reach exactly
    // the 14 that open level 7.
    eleven = {3, 3, 3, 2};
    open({6, 6, eleven});
    winAt(10);
    // Tapped with no frame in between, so an unlock left to a timer on this screen would be lost.
    scenetest::tap(host, "BtnNext");
    EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
    host.advanceSeconds(1);
    EXPECT_EQ(_PlayerPrefs::GetLevel6(), 1);
    EXPECT_EQ(_PlayerPrefs::GetL6Stars(), 3);
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 7);
}

// Plays both orders of win and loss. The first ending decides the popup, the stars and the report,
// while the second still sets its flag and plays its sound.
TEST_F(LevelResultTest, OnlyTheFirstEndingShowsItsResult) {
    struct Case {
        const char* what;
        bool winFirst;
    };
    for (const Case c : {Case{"win, then loss", true}, Case{"loss, then win", false}}) {
        SCOPED_TRACE(c.what);
        open({3, 1});
        // Vibrations and reports add up over both cases on the one host, so each case compares
        // against its own starting counts.
        const int vibrationsBefore = host.platform->app().vibrationCount();
        const std::size_t reportsBefore = host.reported().size();
        if (c.winFirst)
            winAt(20);
        else
            screen().LevelFail();
        host.advanceSeconds(0.2);
        AudioSource& win = *named(host, "Win")->getComponent<AudioSource>();
        AudioSource& lose = *named(host, "Lose")->getComponent<AudioSource>();
        // Silences both sources, so the sound heard afterwards can only come from the second
        // ending.
        win.stop();
        lose.stop();
        if (c.winFirst)
            screen().LevelFail();
        else
            winAt(20);
        EXPECT_TRUE(c.winFirst ? lose.isPlaying() : win.isPlaying()) << "the late ending plays its sound";
        host.advanceSeconds(1);
        EXPECT_EQ(shown(host, "CompletePopup"), c.winFirst);
        EXPECT_EQ(shown(host, "FailPopup"), !c.winFirst);
        EXPECT_TRUE(GameManager::Instance().win);
        EXPECT_TRUE(GameManager::Instance().gameover);
        EXPECT_EQ(host.platform->app().vibrationCount() - vibrationsBefore, 1);
        EXPECT_EQ(_PlayerPrefs::GetL1Stars(), c.winFirst ? 3 : 0) << "a win after a loss rates nothing";
        EXPECT_TRUE(TimeHandler::Static->startTime) << "a win, early or late, stops the clock";
        // Counts wins and losses together from this case's first report on, so a second report of
        // either kind would make it 2.
        int endings = 0;
        for (std::size_t i = reportsBefore; i < host.reported().size(); ++i)
            endings += host.reported()[i].parameters.count("LevelCompleted") + host.reported()[i].parameters.count("LevelFailed");
        EXPECT_EQ(endings, 1);
        _PlayerPrefs::SetL1Stars(0);
    }
}

// The second call comes while the first is still waiting out its two-second delay. Three seconds
// let both run out, and still only one loss is reported.
TEST_F(LevelResultTest, ARepeatedEndingIsNotCountedTwice) {
    open({3, 1});
    screen().GameOver();
    screen().GameOver();
    host.advanceSeconds(3);
    EXPECT_TRUE(shown(host, "FailPopup"));
    EXPECT_EQ(reportsOf("LevelFailed"), 1);
    EXPECT_EQ(reportsOf("Interstitial"), 1);
}

TEST_F(LevelResultTest, TheRatePromptComesOnEveryThirdCountedWinUntilRated) {
    std::vector<int> promptedOn;
    for (int win = 1; win <= 7; ++win) {
        // Loads the screen afresh for each round, while the count of wins and the rated mark carry
        // over between rounds.
        open({3, 1});
        winAt(20);
        host.advanceFrames(1);
        if (shown(host, "RatePopup")) {
            promptedOn.push_back(win);
            EXPECT_TRUE(shown(host, "CompletePopup")) << "shown with the result";
            // Declines at the third win, which leaves the prompt to return, and accepts at the
            // sixth, which sets the rated mark.
            scenetest::tap(host, win == 6 ? "BtnRateUs" : "BtnNo");
            EXPECT_FALSE(shown(host, "RatePopup"));
        }
        scenetest::tap(host, "BtnCompleteReplay");
        host.advanceFrames(1);
    }
    EXPECT_EQ(promptedOn, (std::vector<int>{3, 6}));
    EXPECT_EQ(_PlayerPrefs::GetRateUs(), 1);
    EXPECT_EQ(reportsOf("Rateus"), 1);
    EXPECT_EQ(reportsOf("LevelRestarted"), 7);
}

TEST_F(LevelResultTest, GameOverWhilePausedLosesTwoSecondsOfPlayAfterTheResume) {
    open({3, 1});
    scenetest::tap(host, "BtnPause");
    screen().GameOver();
    // Longer than the whole delay, so a delay that ran on during the pause would end the game
    // here.
    host.advanceSeconds(5);
    EXPECT_FALSE(GameManager::Instance().gameover);
    scenetest::tap(host, "BtnResume");
    // Still inside the two seconds of play. The next 0.3 s brings it to 2.1 s, past the delay,
    // which shows that the full delay is served after the resume.
    host.advanceSeconds(1.8);
    EXPECT_FALSE(GameManager::Instance().gameover);
    host.advanceSeconds(0.3);
    EXPECT_TRUE(GameManager::Instance().gameover);
    EXPECT_TRUE(shown(host, "FailPopup"));
}

} // namespace
