// The repair at start of a save whose keys disagree: what a crash between the commits of one win once
// left (the stars kept, the level they open and their total not), and what a sound save looks like.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "game/progress/ProgressRepair.h"
#include "game/progress/_PlayerPrefs.h"

using engine::Log;
using engine::LogLevel;

namespace {

// The cases fill this by position: level, then stars, then total. Levels left out of the list hold
// 0 stars, so {3, {3, 2}} is level 3 open, levels 1 and 2 won, and a total left at -1.
struct Save {
    int level = 1;
    std::array<int, 12> stars{};
    int total = -1; // -1: the sum of the stars
};

// Writes the keys one by one, so a case can store a level or a total that disagrees with its
// stars. Star keys count from 1, the array from 0.
void store(engine::PreferencesStore& prefs, const Save& save) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        prefs.setInt(_PlayerPrefs::StarKey(i + 1), save.stars[static_cast<std::size_t>(i)]);
        sum += save.stars[static_cast<std::size_t>(i)];
    }
    prefs.setInt("Level", save.level);
    // {3, {3, 2}} stores 5, the sum; {4, {3, 3, 3}, 2} stores 2 against a sum of 9 and so needs
    // mending.
    prefs.setInt("TotalStars", save.total < 0 ? sum : save.total);
}

TEST(ProgressRepairTest, OpensTheLevelAWinShouldHaveOpenedAndMendsTheTotal) {
    struct Case {
        const char* what;
        Save save;
        int levelAfter;
        int totalAfter;
        // What Repair must return: one for a raised level and one for a corrected total, hence 2
        // where level 6 becomes 7 and 11 becomes 14.
        int changes;
    };
    const Case cases[] = {
        {"a fresh save", {1, {}, 0}, 1, 0, 0},
        {"level 3 open, not won yet", {3, {3, 2}}, 3, 5, 0},
        {"level 3 won but level 4 locked", {3, {3, 2, 3}}, 4, 8, 1},
        {"level 6 won with 14 stars, level 7 locked", {6, {3, 3, 3, 2, 0, 3}}, 7, 14, 1},
        {"level 6 won with 13 stars opens nothing", {6, {3, 3, 2, 2, 0, 3}}, 6, 13, 0},
        {"level 6 open with 15 stars but not won yet: its first win opens 7", {6, {3, 3, 3, 3, 3}}, 6, 15, 0},
        {"level 9 won with 23 stars opens nothing", {9, {3, 3, 3, 3, 3, 3, 2, 0, 3}}, 9, 23, 0},
        {"level 9 won with 24 stars, level 10 locked", {9, {3, 3, 3, 3, 3, 3, 3, 0, 3}}, 10, 24, 1},
        {"all open", {12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}, 12, 36, 0},
        {"a total that is not the sum", {4, {3, 3, 3}, 2}, 4, 9, 1},
        {"both at once", {6, {3, 3, 3, 2, 0, 3}, 11}, 7, 14, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        engine::MemoryPreferences prefs;
        store(prefs, c.save);
        // Read after store(), so that the writes of the set-up do not count against the repair.
        const int commits = prefs.commitCount();
        EXPECT_EQ(ProgressRepair::Repair(prefs), c.changes);
        EXPECT_EQ(prefs.getInt("Level"), c.levelAfter);
        EXPECT_EQ(prefs.getInt("TotalStars"), c.totalAfter);
        // Checks both directions: a sound save must also stay silent in the log.
        EXPECT_EQ(Log::contains(LogLevel::Warning, "saved progress repaired"), c.changes > 0);
        EXPECT_LE(prefs.commitCount(), commits + 1) << "one commit at most";
        EXPECT_EQ(ProgressRepair::Repair(prefs), 0) << "a repaired save is sound";
    }
}

} // namespace
