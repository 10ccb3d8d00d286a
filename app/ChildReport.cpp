/*
 * Plays a grid of levels and seeds through playInProcesses and prints what came of it.
 * runChildReport builds the list of plays, folds the results into one LevelSummary per level and
 * hands these to the print functions; the progression also reads the raw results. A crashed run
 * counts as a run but adds no win, time, stars or failure, so it lowers every share worked out for
 * its level.
 */
#include "app/ChildReport.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/LevelRunPool.h"
#include "game/SceneNames.h"
#include "game/autopilot/ChildModel.h"
#include "game/autopilot/ProgressionSimulation.h"
#include "game/autopilot/SuggestedPar.h"
#include "scenes/common/LevelPars.h"

namespace app {

namespace {

using autopilot::LevelRun;
using autopilot::RunEnd;

// Game seconds a child gives a level (five minutes, and four times the par on the long races),
// and how long it waits when the vehicle gets nowhere.
constexpr double kChildGivesUpAfter = 300;
constexpr double kGivesUpAfterPars = 4;
constexpr double kChildStuckAfter = 30;
// Simulated children for the progression figures.
constexpr int kSimulatedChildren = 2001;
// Upper limit for the default only; a number given with --jobs may exceed it.
constexpr int kDefaultJobs = 6;

// Entry i here, heading i in kFailureHeads and slot i of LevelSummary::failures belong together,
// so a new reason must be added to all three at the same place. A run that ends in a way not
// listed here shows up in no failure column.
const RunEnd kFailures[] = {RunEnd::LostRace, RunEnd::TouchedGround, RunEnd::HitByEnemy,
                            RunEnd::ShotDown, RunEnd::Stuck,         RunEnd::GaveUp};
const char* const kFailureHeads[] = {"race", "ground", "enemy", "shot", "stuck", "gave up"};

// The table and its rows leave nine characters for this name, exactly the length of "boat race"; a
// longer one would push the later columns to the right.
const char* vehicleName(int level) {
    switch (game::vehicleForLevel(level)) {
    case game::LevelVehicle::Car:
        return game::isRaceLevel(level) ? "car race" : "car";
    case game::LevelVehicle::Helicopter:
        return "heli";
    case game::LevelVehicle::Boat:
        return "boat race";
    }
    return "?";
}

// Steering by eye is asked first and hides the throttle habit: for such a seed the habit is never
// looked up.
const char* kindName(std::uint64_t seed) {
    if (autopilot::ChildModel::byEyeForSeed(seed)) return "by eye";
    switch (autopilot::ChildModel::habitForSeed(seed)) {
    case autopilot::ThrottleHabit::Full:
        return "full gas";
    case autopilot::ThrottleHabit::Cautious:
        return "cautious";
    case autopilot::ThrottleHabit::Normal:
        return "normal";
    }
    return "?";
}

// Takes its own copy, so sorting leaves the caller's list in order. With an even count it averages
// the middle two: 30, 10, 20, 40 sorts to 10, 20, 30, 40 and gives 25. An empty list gives 0,
// which would read as a real time, so the callers test for that first.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The tally of one level. The four star counts add up to the runs that did not crash, and times
// holds the wins alone, so its size equals won.
struct LevelSummary {
    int level = 0;
    int runs = 0;
    int won = 0;
    int crashed = 0;
    // Indexed by the number of stars; a lost run is counted at index 0.
    int stars[4] = {0, 0, 0, 0};
    int failures[6] = {0, 0, 0, 0, 0, 0};
    std::vector<double> times;
    int par = 0;
    // The divisor is all runs, crashed ones included: 6 wins in 8 runs give 0.75. A level without
    // runs gives 0 instead of dividing by zero.
    double share(int n) const { return runs ? static_cast<double>(n) / runs : 0; }
};

std::string playerName(const GameOptions& o, int years) {
    if (o.oneKey) return "the one-key player (holds forward, nothing else)";
    return "child model, " + std::to_string(years) + " years";
}

void printTable(const std::vector<LevelSummary>& levels) {
    std::printf("level  vehicle    runs  won   0*  1*  2*  3*   median time    par | failed: ");
    for (const char* head : kFailureHeads)
        std::printf("%s  ", head);
    std::printf("\n");
    for (const LevelSummary& s : levels) {
        std::printf("%5d  %-9s %5d %4d %4d%4d%4d%4d  ", s.level, vehicleName(s.level), s.runs, s.won,
                    s.stars[0], s.stars[1], s.stars[2], s.stars[3]);
        if (s.times.empty())
            std::printf("%12s", "-");
        else
            std::printf("%10.1f s", median(s.times));
        std::printf("  %5d |        ", s.par);
        // The width of each number is the length of its heading, so a renamed heading resizes its
        // column by itself.
        for (std::size_t i = 0; i < std::size(kFailures); ++i)
            std::printf("%*d  ", static_cast<int>(std::strlen(kFailureHeads[i])), s.failures[i]);
        if (s.crashed) std::printf(" (%d runs crashed)", s.crashed);
        std::printf("\n");
    }
}

// The goals the game is tuned to, for this player, with the levels that miss them.
void printGoals(const std::vector<LevelSummary>& levels, const GameOptions& o, int years) {
    // One target: races and courses say which sort of level it covers, and only, when not empty,
    // narrows that to the levels listed. The share that must reach least is that of three-star
    // runs if threeStars is set, of wins otherwise.
    struct Goal {
        const char* what;
        bool races;
        bool courses;
        double least;
        bool threeStars;
        std::vector<int> only;
    };
    std::vector<Goal> goals;
    // This goal is turned round: a single three-star run on a non-race level is a miss, since
    // holding one key should not be enough.
    if (o.oneKey) {
        std::vector<int> missed;
        for (const LevelSummary& s : levels)
            if (!game::isRaceLevel(s.level) && s.stars[3] > 0) missed.push_back(s.level);
        std::printf("goal: holding one key earns three stars on no level: %s",
                    missed.empty() ? "met\n" : "missed on levels");
        for (int l : missed)
            std::printf(" %d", l);
        if (!missed.empty()) std::printf("\n");
        return;
    }
    if (years == 7) {
        goals.push_back(
            {"finishes every non-race level in >= 80 % of its runs", false, true, 0.8, false, {}});
        goals.push_back({"wins every race in >= 60 %", true, false, 0.6, false, {}});
    } else if (years == 9) {
        goals.push_back(
            {"three stars in >= 50 % of its runs on every non-race level", false, true, 0.5, true, {}});
        goals.push_back({"wins every race in >= 90 %", true, false, 0.9, false, {}});
    } else if (years == 5) {
        goals.push_back(
            {"finishes levels 1, 2 and 4 in >= 50 % of its runs", false, true, 0.5, false, {1, 2, 4}});
    }
    for (const Goal& g : goals) {
        std::string missed;
        int measured = 0;
        for (const LevelSummary& s : levels) {
            const bool race = game::isRaceLevel(s.level);
            if ((race && !g.races) || (!race && !g.courses)) continue;
            if (!g.only.empty() && std::find(g.only.begin(), g.only.end(), s.level) == g.only.end()) continue;
            ++measured;
            const double share = s.share(g.threeStars ? s.stars[3] : s.won);
            // Reaching the limit exactly is a pass: 4 of 8 runs meet 0.5. For 0.8 with 8 runs it
            // takes 7 wins, because 6 give 0.75 and the level is listed with "(75 %)".
            if (share < g.least) {
                char part[48];
                std::snprintf(part, sizeof part, " %d (%.0f %%)", s.level, 100 * share);
                missed += part;
            }
        }
        // With --level a goal may cover none of the levels played; it is left out then, as an
        // empty list of misses would print as "met".
        if (measured == 0) continue;
        std::printf("goal: %s: %s%s\n", g.what, missed.empty() ? "met" : "missed on levels", missed.c_str());
    }
}

void printProgression(const std::vector<LevelSummary>& levels, const std::vector<LevelPlayResult>& results) {
    // Slot i holds the outcomes of level i + 1. The size has to be at least kLevelCount, which is
    // the bound the loop below checks against.
    std::array<std::vector<autopilot::LevelOutcome>, 12> outcomes;
    for (const LevelPlayResult& r : results)
        if (!r.crashed && r.run.level >= 1 && r.run.level <= game::kLevelCount)
            outcomes[static_cast<std::size_t>(r.run.level - 1)].push_back({r.run.won, r.run.stars});
    const autopilot::ProgressionSimulation simulation(outcomes);
    // The simulated children draw their results from the measured runs, so a level without any
    // would leave them nothing to draw.
    if (!simulation.complete() || levels.size() < static_cast<std::size_t>(game::kLevelCount)) {
        std::printf("progression: needs every level measured (play without --level)\n");
        return;
    }
    std::printf(
        "progression (%d simulated children, levels in the order of the level selection, replaying for "
        "stars; results drawn from the runs above):\n",
        kSimulatedChildren);
    for (int level : {4, 7, 10, 12}) {
        const auto plays = simulation.playsToOpen(level, kSimulatedChildren, 2027);
        const auto opened =
            std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.has_value(); });
        // With 2001 children this is entry 1000, with 1000 on either side. Nothing is sorted here,
        // so it is the median only as long as playsToOpen returns its plays in rising order with
        // the children who never got there last.
        const auto& middle = plays[(plays.size() - 1) / 2];
        std::printf("  opens level %2d: ", level);
        if (middle)
            std::printf("median %d level plays", *middle);
        else
            std::printf("median never (not within %d plays)", autopilot::ProgressionSimulation::kMostPlays);
        std::printf(", %.0f %% of children open it within %d plays\n",
                    100.0 * static_cast<double>(opened) / static_cast<double>(plays.size()),
                    autopilot::ProgressionSimulation::kMostPlays);
    }
}

// Each level's par: the whole second by which half of all the runs had won (game/autopilot/
// SuggestedPar), with the median of the wins beside it.
void printPars(const std::vector<LevelSummary>& levels, int years) {
    std::printf("suggested pars (the %d-year setting's median time over all its runs, a run that did not win "
                "counting as the slowest, rounded up to the second):\n",
                years);
    for (const LevelSummary& s : levels) {
        // Gets the winning times and the number of all runs, so that the runs without a win can
        // weigh in as slowest. No value means that too few runs won, and the present par is then
        // reported as kept.
        const std::optional<int> par = autopilot::suggestedPar(s.times, s.runs);
        if (par)
            std::printf("  level %2d: %3d", s.level, *par);
        else
            std::printf("  level %2d:   -", s.level);
        std::printf("  (%zu of %d runs won", s.times.size(), s.runs);
        if (!s.times.empty()) std::printf(", median of the wins %.2f s", median(s.times));
        std::printf("; par now %d%s)\n", s.par, par ? "" : ", kept: fewer than half of the runs won");
    }
}

} // namespace

int runChildReport(const GameOptions& o) {
    // Without --child, as with --pars alone, the age is 9.
    const int years = o.child != 0 ? o.child : 9;
    autopilot::AutopilotOptions base;
    base.levelTimeout = kChildGivesUpAfter;
    base.levelTimeoutPars = kGivesUpAfterPars;
    base.stuckTimeout = kChildStuckAfter;
    base.player = o.oneKey ? autopilot::Player::OneKey : autopilot::Player::Child;
    // The setting is dereferenced without a test, so years must be an age that forAge knows; the
    // command line lets through 5, 7 and 9.
    base.child = *autopilot::ChildSetting::forAge(years);
    // The one-key player has nothing random about it: one run per level says all.
    const int seeds = o.oneKey ? 1 : o.childSeeds;
    // Indexed by level - 1 below, so it needs an entry for each level up to kLevelCount.
    const std::vector<int> pars = scenes::parTimes();
    std::vector<LevelPlay> plays;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        if (o.level != 0 && level != o.level) continue;
        // Level 3 with seed 5 becomes 3005. A thousand divides by four, so the level does not
        // disturb the kind: 3005 and 5 both leave 1, full gas. Up to 1000 seeds fit before two
        // levels share one: level 1 ends at 1999 and level 2 starts at 2000.
        for (int seed = 0; seed < seeds; ++seed) {
            LevelPlay play{level, base};
            // The seed's remainder by four picks the kind of child (normal, full gas, cautious,
            // by eye); the level's thousands give each level its own children of those kinds.
            play.options.seed = static_cast<std::uint64_t>(level) * 1000 + static_cast<std::uint64_t>(seed);
            plays.push_back(play);
        }
    }
    // hardware_concurrency may return 0 when the number is unknown; at least one job must remain.
    // By default 4 cores then give 4 jobs and 16 give 6.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = o.jobs > 0 ? o.jobs : std::min(kDefaultJobs, static_cast<int>(cores));
    std::printf("%s: %zu runs, %d per level%s, %d at a time\n", playerName(o, years).c_str(), plays.size(),
                seeds, o.oneKey ? "" : " (kinds in turn: normal, full gas, cautious, steering by eye)", jobs);
    // Shows the heading before the long wait, also when the output is piped.
    std::fflush(stdout);
    // Progress goes to stderr, and only to a terminal: a redirected report stays free of it, and a
    // log is not filled with carriage returns.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const std::vector<LevelPlayResult> results =
        playInProcesses(plays, jobs, [terminal](int done, int total) {
            if (!terminal) return;
            std::fprintf(stderr, "\r%d of %d runs played", done, total);
            if (done == total) std::fprintf(stderr, "\n");
        });

    if (o.verbose)
        for (const LevelPlayResult& r : results) {
            const char* kind = o.oneKey ? "one key" : kindName(r.play.options.seed);
            // A crashed run is described from its play alone, as it has no result worth printing.
            if (r.crashed) {
                std::printf("run: level %2d seed %5llu %-9s crashed\n", r.play.level,
                            static_cast<unsigned long long>(r.play.options.seed), kind);
                continue;
            }
            std::printf(
                "run: level %2d seed %5llu %-9s %-18s %6.1f s  %d stars  place %d  panics %d  shot down %d  "
                "ended at (%.1f, %.1f, %.1f)\n",
                r.play.level, static_cast<unsigned long long>(r.play.options.seed), kind,
                autopilot::runEndName(r.run.end), r.run.time, r.run.stars, r.run.place, r.run.panics,
                r.run.shotDown, r.run.position.x, r.run.position.y, r.run.position.z);
        }
    std::vector<LevelSummary> levels;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        // The same filter as when the plays were built, so a summary exists for exactly the levels
        // that were played.
        if (o.level != 0 && level != o.level) continue;
        LevelSummary s;
        s.level = level;
        s.par = pars[static_cast<std::size_t>(level - 1)];
        for (const LevelPlayResult& r : results) {
            // Matched on the level asked for, not the one in the result, so that a crashed run
            // still counts for its level.
            if (r.play.level != level) continue;
            ++s.runs;
            if (r.crashed) {
                ++s.crashed;
                continue;
            }
            if (r.run.won) {
                ++s.won;
                s.times.push_back(r.run.time);
            }
            // A lost run counts as no stars whatever it reports, so stars[3] holds wins only. The
            // clamp keeps the index inside the four slots.
            ++s.stars[std::clamp(r.run.won ? r.run.stars : 0, 0, 3)];
            for (std::size_t i = 0; i < std::size(kFailures); ++i)
                s.failures[i] += r.run.end == kFailures[i] ? 1 : 0;
        }
        levels.push_back(s);
    }
    printTable(levels);
    printGoals(levels, o, years);
    if (!o.oneKey) printProgression(levels, results);
    if (o.pars) printPars(levels, years);
    // Missed goals and crashed runs are told in the text only; they do not change the status.
    return 0;
}

} // namespace app
