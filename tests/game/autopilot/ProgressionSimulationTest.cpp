// The level a child picks next, what a win opens, and the simulated progression built on both:
// players who always earn the same results must need exactly the plays the star gates imply,
// and a player who can never earn enough stars must never open the gated levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/SceneNames.h"
#include "game/autopilot/LevelPlan.h"
#include "game/autopilot/ProgressionSimulation.h"
#include "game/autopilot/SuggestedPar.h"

using autopilot::LevelOutcome;
using autopilot::nextLevel;
using autopilot::ProgressionSimulation;
using autopilot::ProgressView;

namespace {

ProgressView progress(int open, std::array<int, 12> stars, std::array<int, 12> plays = {}) {
    ProgressView p;
    p.open = open;
    p.stars = stars;
    p.plays = plays;
    return p;
}

// Every level always ends the same way: won with `stars` (races three), or as `level` says.
std::array<std::vector<LevelOutcome>, 12> always(int stars) {
    std::array<std::vector<LevelOutcome>, 12> out;
    for (int level = 1; level <= game::kLevelCount; ++level)
        out[static_cast<std::size_t>(level - 1)] = {{true, game::isRaceLevel(level) ? 3 : stars}};
    return out;
}

} // namespace

TEST(ProgressionSimulationTest, TheNextLevelIsTheNewestUnwonOneThenTheLeastReplayed) {
    struct Case {
        const char* what;
        ProgressView p;
        int next;
    };
    const Case cases[] = {
        {"fresh start", progress(1, {}), 1},
        {"newest open level not won yet", progress(4, {3, 3, 3}), 4},
        {"an earlier level never won", progress(6, {3, 0, 3, 3, 3, 3}), 2},
        {"gate shut: the weakest of the least played", progress(6, {2, 1, 3, 1, 2, 3}, {1, 1, 1, 1, 1, 1}),
         2},
        {"gate shut: a level replayed more waits its turn",
         progress(6, {2, 1, 3, 1, 2, 3}, {1, 3, 1, 1, 1, 1}), 4},
        {"gate shut, all three stars: the newest", progress(8, {3, 3, 3, 3, 3, 3, 3, 3}), 8},
        {"all open and won", progress(12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0},
        {"all open, one not won", progress(12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3}), 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextLevel(c.p), c.next) << c.what;
}

TEST(ProgressionSimulationTest, AWinOpensOneLevelAtMostByTheGatesRules) {
    struct Case {
        const char* what;
        ProgressView before;
        int level, earned;
        int open;
        int stored;
    };
    const Case cases[] = {
        {"the newest open level won", progress(4, {3, 3, 3}), 4, 2, 5, 2},
        {"an earlier level won opens nothing", progress(4, {1, 3, 3}), 1, 3, 4, 3},
        {"a worse result keeps the best", progress(4, {3, 3, 3}), 1, 1, 4, 3},
        {"a race stores three", progress(3, {3, 3}), 3, 1, 4, 3},
        {"level 5 opens 6 only", progress(5, {3, 3, 3, 3}), 5, 3, 6, 3},
        {"14 stars reached opens 7", progress(6, {3, 3, 3, 1, 1}), 6, 1, 7, 3},
        {"13 stars keep it shut", progress(6, {3, 2, 3, 1, 0, 3}), 5, 1, 6, 1},
        {"24 stars open 10 from 9", progress(9, {3, 3, 3, 3, 3, 3, 1, 2, 0}), 9, 1, 10, 3},
        {"23 stars keep 10 shut", progress(9, {3, 3, 3, 3, 3, 3, 1, 1, 0}), 9, 1, 9, 3},
        {"from 8 with plenty of stars only 9 opens", progress(8, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 1, 3, 9, 3},
    };
    for (const Case& c : cases) {
        const ProgressView after = c.before.afterWin(c.level, c.earned);
        EXPECT_EQ(after.open, c.open) << c.what;
        EXPECT_EQ(after.stars[static_cast<std::size_t>(c.level - 1)], c.stored) << c.what;
    }
}

// Three stars every time open a level per play: 6 plays open 7, 9 open 10, 11 open 12. Two
// stars every time make 8 + 6 = 14 after level 6 (7 opens at once), but after level 9 only
// 2 * 6 + 9 = 21 of the 24: replays add nothing, so 10 never opens.
TEST(ProgressionSimulationTest, SteadyPlayersNeedThePlaysTheGatesImply) {
    const ProgressionSimulation threeStars(always(3));
    EXPECT_EQ(threeStars.medianPlaysToOpen(7, 51, 1), 6);
    EXPECT_EQ(threeStars.medianPlaysToOpen(10, 51, 1), 9);
    EXPECT_EQ(threeStars.medianPlaysToOpen(12, 51, 1), 11);
    const ProgressionSimulation twoStars(always(2));
    EXPECT_EQ(twoStars.medianPlaysToOpen(7, 51, 1), 6);
    EXPECT_EQ(twoStars.medianPlaysToOpen(10, 51, 1), std::nullopt);
    const auto all = twoStars.playsToOpen(10, 51, 1);
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const auto& p) { return p.has_value(); }));
}

// A level won one time in two costs one play more on average; a race never won shuts every
// later level; a level never measured leaves nothing to simulate.
TEST(ProgressionSimulationTest, LossesCostPlaysAndAnUnwinnableLevelShutsTheRest) {
    auto outcomes = always(3);
    outcomes[0] = {{true, 3}, {false, 0}};
    const ProgressionSimulation halfTheTime(outcomes);
    const auto plays = halfTheTime.playsToOpen(2, 4001, 5);
    ASSERT_EQ(plays.size(), 4001u);
    double sum = 0;
    for (const auto& p : plays)
        sum += p.value_or(1000);
    EXPECT_NEAR(sum / 4001, 2.0, 0.1) << "one win in two plays on average";
    EXPECT_EQ(halfTheTime.playsToOpen(2, 101, 5), halfTheTime.playsToOpen(2, 101, 5))
        << "same seed, same figures";
    // The same children asked about the next level: level 2 never loses, so each needs exactly
    // one play more for level 3 than for level 2.
    const auto toLevel2 = halfTheTime.playsToOpen(2, 101, 5), toLevel3 = halfTheTime.playsToOpen(3, 101, 5);
    for (std::size_t i = 0; i < toLevel2.size(); ++i) EXPECT_EQ(*toLevel3[i], *toLevel2[i] + 1) << "sorted child " << i;

    outcomes = always(3);
    outcomes[2] = {{false, 0}};
    const ProgressionSimulation lostRace(outcomes);
    EXPECT_EQ(lostRace.medianPlaysToOpen(3, 11, 1), 2);
    EXPECT_EQ(lostRace.medianPlaysToOpen(4, 11, 1), std::nullopt);

    outcomes = always(3);
    outcomes[5].clear();
    EXPECT_FALSE(ProgressionSimulation(outcomes).complete());
    EXPECT_TRUE(ProgressionSimulation(outcomes).playsToOpen(7, 11, 1).empty());
}

// The par is the whole second by which half of all the runs had won: losses count as slower
// than any win, and too few wins give no par.
TEST(ProgressionSimulationTest, AParIsTheSecondByWhichHalfOfAllRunsHadWon) {
    struct Case {
        const char* what;
        std::vector<double> wins;
        int runs;
        std::optional<int> par;
    };
    const Case cases[] = {
        {"every run won: the lower median, rounded up", {20.2, 18.5, 30.0, 19.1}, 4, 20},
        {"an odd number of runs", {20.2, 18.5, 30.0}, 3, 21},
        {"losses count as the slowest", {20.2, 18.5, 30.0}, 4, 21},
        {"a whole second stays as it is", {17.0, 40.0}, 2, 17},
        {"half the runs won: the slowest win", {25.5, 18.25}, 4, 26},
        {"fewer than half won: no par", {18.5}, 4, std::nullopt},
        {"no runs at all", {}, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(autopilot::suggestedPar(c.wins, c.runs), c.par) << c.what;
}
