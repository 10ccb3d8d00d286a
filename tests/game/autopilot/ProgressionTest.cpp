// The whole game played from a fresh start: the autopilot goes through the main menu and the
// level selection, plays each level through the player's inputs and presses on at each result,
// until "Level" is 12 and every level has been won. Along the way every result popup, the stored
// stars, the star gates and the level selection's locks and stars are held against the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/core/Object.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/LevelPlan.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/menus/LevelSelection.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using autopilot::Autopilot;
using autopilot::LevelRun;
using testsupport::GameTestHost;

namespace {

struct Progress {
    int open = 0;
    std::array<int, 12> stars{};
    int total() const { return std::accumulate(stars.begin(), stars.end(), 0); }

    static Progress stored() {
        Progress p;
        p.open = _PlayerPrefs::GetLevelNumber();
        for (int level = 1; level <= 12; ++level) p.stars[static_cast<std::size_t>(level - 1)] = _PlayerPrefs::GetLevelStars(level);
        return p;
    }
};

// What a win of `level` earning `earned` stars leaves in the store, by the rules of the game.
Progress afterWin(Progress p, int level, int earned) {
    autopilot::ProgressView view;
    view.open = p.open;
    view.stars = p.stars;
    view = view.afterWin(level, earned);
    p.open = view.open;
    p.stars = view.stars;
    return p;
}

int shownCount(const std::vector<engine::Ref<engine::Object>>& icons) {
    return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](const auto& o) { return o && o->activeSelf(); }));
}

// The grid as the level selection shows it now: locks from "Level", stars per level.
void expectGridAgreesWithStore(const LevelSelection& grid) {
    const Progress p = Progress::stored();
    const std::vector<engine::Ref<engine::Object>>* stars[] = {&grid.l1Star, &grid.l2Star, &grid.l3Star,  &grid.l4Star,
                                                               &grid.l5Star, &grid.l6Star, &grid.l7Star,  &grid.l8Star,
                                                               &grid.l9Star, &grid.l10Star, &grid.l11Star, &grid.l12Star};
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level) + " in the grid");
        const auto i = static_cast<std::size_t>(level - 1);
        EXPECT_EQ(grid.locks[i]->activeSelf(), level > p.open) << "lock";
        // Shown once a later level is open (level 12 once all is complete), all three for races.
        const bool passed = level == 12 ? p.open >= 12 && _PlayerPrefs::GetAllLevelCompletion() == 1 : p.open > level;
        const int expected = !passed ? 0 : game::isRaceLevel(level) ? 3 : p.stars[i];
        if (level == 6 || level == 9) {
            EXPECT_EQ(shownCount(*stars[i]), (level == 6 ? _PlayerPrefs::GetLevel6() : _PlayerPrefs::GetLevel9()) ? 3 : 0);
        } else {
            EXPECT_EQ(shownCount(*stars[i]), expected) << "stars";
        }
    }
    EXPECT_EQ(_PlayerPrefs::GetTotalStars(), p.total());
}

// How far a playthrough goes: until the player is done with the whole game, or until "Level"
// reaches `untilOpen`; at most `mostMinutes` of play.
struct PlayUntil {
    int untilOpen = 0;
    int mostMinutes = 20;
};

// Plays from the main menu, checking each result and each return to the level selection;
// returns the runs.
std::vector<LevelRun> playThrough(GameTestHost& host, int& selectionVisits, autopilot::AutopilotOptions options = {},
                                  PlayUntil until = {}) {
    scenes::registerGameScenes(host.scenes().registry());
    Autopilot& pilot = Autopilot::install(host, options);
    Progress expected = Progress::stored();
    if (expected.open == 0) expected.open = 1;
    pilot.onLevelDone().subscribe([&](const LevelRun& run) {
        SCOPED_TRACE("level " + std::to_string(run.level) + " result");
        GamePlayScript& screen = *GamePlayScript::Static;
        const auto level = static_cast<std::size_t>(run.level - 1);
        if (!run.won) {
            // A given-up level shows no result; a lost one the failed popup, and stores nothing.
            if (run.note.empty()) {
                EXPECT_TRUE(screen.popups[1]->activeSelf()) << "the failed popup";
            }
            EXPECT_EQ(_PlayerPrefs::GetLevelStars(run.level), expected.stars[level]);
            return;
        }
        EXPECT_TRUE(screen.popups[run.level == 12 ? 3 : 2]->activeSelf()) << "the complete popup";
        EXPECT_FALSE(screen.popups[1]->activeSelf()) << "no failed popup";
        expected = afterWin(expected, run.level, run.stars);
        EXPECT_EQ(_PlayerPrefs::GetLevelStars(run.level), expected.stars[level]);
    });
    host.scenes().loadScene(game::kMainMenuScene);
    int loads = host.scenes().sceneLoadCount(), framesInScene = 0, litStars = 0;
    auto reached = [&] { return until.untilOpen > 0 && _PlayerPrefs::GetLevelNumber() >= until.untilOpen; };
    for (int frame = 0; !pilot.finished() && !reached() && frame < until.mostMinutes * 60 * 60; ++frame) {
        host.runFrame(testsupport::kFrame);
        if (host.scenes().sceneLoadCount() != loads) {
            loads = host.scenes().sceneLoadCount();
            framesInScene = 0;
        }
        // The stars the result popup has lit by the time the autopilot presses on.
        if (GamePlayScript* screen = GamePlayScript::Static.get(); screen && GameManager::Instance().win)
            litStars = shownCount(pilot.level() == 12 ? screen->stars2 : screen->stars1);
        // The grid once it has been built from the store.
        if (++framesInScene == 3 && host.scenes().activeSceneName() == game::kLevelSelectionScene) {
            ++selectionVisits;
            SCOPED_TRACE("level selection visit " + std::to_string(selectionVisits));
            if (!pilot.runs().empty() && pilot.runs().back().won) {
                EXPECT_EQ(litStars, pilot.runs().back().stars) << "stars the result showed";
            }
            EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), expected.open) << "the gates opened at the right win";
            expectGridAgreesWithStore(*host.findObjectOfType<LevelSelection>());
        }
    }
    if (until.untilOpen == 0) {
        EXPECT_EQ(pilot.stopReason(), "whole game done");
    }
    return pilot.runs();
}

} // namespace

TEST(ProgressionTest, AFreshStartIsPlayedThroughToEveryLevelWon) {
    GameTestHost host;
    int visits = 0;
    const std::vector<LevelRun> runs = playThrough(host, visits);
    std::vector<int> order;
    for (const LevelRun& run : runs) {
        EXPECT_TRUE(run.won) << "level " << run.level << ": " << run.note;
        order.push_back(run.level);
    }
    // Three stars everywhere keep every gate open, so no level is played twice.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 12);
    EXPECT_EQ(_PlayerPrefs::GetAllLevelCompletion(), 1);
    EXPECT_EQ(_PlayerPrefs::GetLevel6(), 1);
    EXPECT_EQ(_PlayerPrefs::GetLevel9(), 1);
    EXPECT_EQ(Progress::stored().total(), 36);
    EXPECT_EQ(visits, 13) << "the first visit and one after each level";
}

// A store where the first levels were won with one star each: the 14-star gate stays shut after
// level 6 is won, and the autopilot replays the weakest levels until the total reaches 14; the
// win that reaches it opens level 7, not one before.
TEST(ProgressionTest, AShutStarGateIsOpenedByReplayingForStars) {
    GameTestHost host;
    _PlayerPrefs::SetLevelNumber(6);
    _PlayerPrefs::SetCurrentLevelNumber(5);
    for (int level : {1, 2, 4, 5}) _PlayerPrefs::SetLevelStars(level, 1);
    _PlayerPrefs::SetLevelStars(3, 3);
    _PlayerPrefs::SetPolicy(1);
    int visits = 0;
    const std::vector<LevelRun> runs = playThrough(host, visits);
    std::vector<int> order;
    for (const LevelRun& run : runs) {
        EXPECT_TRUE(run.won) << "level " << run.level << ": " << run.note;
        order.push_back(run.level);
    }
    ASSERT_GE(order.size(), 3u);
    // 7 stars + level 6's 3 = 10; replaying levels 1 and 2 for three stars makes 12, then 14.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{6, 1, 2}));
    EXPECT_EQ(order[3], 7) << "level 7 opened by the win that made 14";
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 12);
    for (int level = 1; level <= 12; ++level) EXPECT_GT(_PlayerPrefs::GetLevelStars(level), 0) << "level " << level;
}

// A seven-year-old (the child model on a fixed seed, a child of the normal kind) from a fresh
// start: it loses levels and plays them again, replays won ones for stars when a gate is shut,
// and still opens every level within an hour and a half of play. The seed is a middling child:
// of the normal-kind seeds 0, 4, ..., 28 every one opens level 12, in 10 to 24 level plays, and
// this one takes 20, about the middle of them.
TEST(ProgressionTest, ASevenYearOldOpensEveryLevel) {
    GameTestHost host;
    _PlayerPrefs::SetPolicy(1);
    autopilot::AutopilotOptions options;
    options.player = autopilot::Player::Child;
    options.child = *autopilot::ChildSetting::forAge(7);
    options.seed = 0;
    options.levelTimeout = 300;
    options.levelTimeoutPars = 4;
    options.stuckTimeout = 30;
    int visits = 0;
    const std::vector<LevelRun> runs = playThrough(host, visits, options, {.untilOpen = 12, .mostMinutes = 90});
    int wins = 0;
    for (const LevelRun& run : runs) wins += run.won ? 1 : 0;
    std::printf("[ child 7 ] %zu level plays, %d won, \"Level\" %d, %d stars\n", runs.size(), wins,
                _PlayerPrefs::GetLevelNumber(), Progress::stored().total());
    EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 12);
    EXPECT_GE(Progress::stored().total(), 24) << "the last gate needs 24 stars";
}

// A level given up (here after three seconds) shows no result: the player pauses it and plays it
// again from the pause popup, and the next run of the same level starts afresh.
TEST(ProgressionTest, AGivenUpLevelIsPlayedAgainFromThePausePopup) {
    GameTestHost host;
    scenes::registerGameScenes(host.scenes().registry());
    autopilot::AutopilotOptions options;
    options.levelTimeout = 3;
    Autopilot& pilot = Autopilot::install(host, options);
    host.scenes().loadScene(game::kMainMenuScene);
    ASSERT_TRUE(host.advanceUntil([&] { return pilot.runs().size() >= 2; }, 60));
    for (const LevelRun& run : pilot.runs()) {
        EXPECT_EQ(run.level, 1);
        EXPECT_FALSE(run.won);
        EXPECT_EQ(run.end, autopilot::RunEnd::GaveUp);
        EXPECT_NEAR(run.time, 3, 0.1) << "the second run's clock started from nothing";
    }
    EXPECT_EQ(_PlayerPrefs::GetLevelStars(1), 0);
}
