/*
 * Replays measured level results at random to estimate how many plays it takes to open a given
 * level. Each simulated child starts from fresh progress and loops through choosing a level,
 * drawing one of its results and applying a win, until the level is open, nothing is left to play
 * or the play limit is reached. The sorted counts then give the median.
 */
#include "game/autopilot/ProgressionSimulation.h"

#include <algorithm>

#include "game/autopilot/ChildRandom.h"
#include "game/autopilot/LevelPlan.h"

namespace autopilot {

ProgressionSimulation::ProgressionSimulation(std::array<std::vector<LevelOutcome>, 12> outcomes)
    : outcomes_(std::move(outcomes)) {}

bool ProgressionSimulation::complete() const {
    return std::none_of(outcomes_.begin(), outcomes_.end(), [](const auto& o) { return o.empty(); });
}

std::vector<std::optional<int>> ProgressionSimulation::playsToOpen(int level, int children,
                                                                   std::uint64_t seed) const {
    std::vector<std::optional<int>> out;
    // An empty list means some level has no results; drawing from it would index an empty vector.
    if (!complete()) return out;
    for (int child = 0; child < children; ++child) {
        // Each child draws from its own generator, so the same child plays the same whatever
        // level is asked about (and opens level 10 no sooner than level 7).
        ChildRandom random(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(child));
        ProgressView progress;
        std::optional<int> opened;
        int lost = 0;
        for (int plays = 1; plays <= kMostPlays && progress.open < level; ++plays) {
            // A lost level is played again from its result ("Again"), as a child does.
            const int next = lost != 0 ? lost : nextLevel(progress);
            if (next == 0) break;
            const auto i = static_cast<std::size_t>(next - 1);
            const auto& measured = outcomes_[i];
            // With five results a draw of 0.5 picks index 2; the `min` below keeps a draw of 1.0
            // in range.
            const auto pick =
                static_cast<std::size_t>(random.uniform() * static_cast<double>(measured.size()));
            const LevelOutcome result = measured[std::min(pick, measured.size() - 1)];
            ++progress.plays[i];
            if (result.won) progress = progress.afterWin(next, result.stars);
            lost = result.won ? 0 : next;
            if (progress.open >= level) opened = plays;
        }
        // A level open from the start, such as level 1, never enters the loop and counts as 0
        // plays.
        if (progress.open >= level && !opened) opened = 0;
        out.push_back(opened);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a.has_value() != b.has_value()) return a.has_value();
        return a.has_value() && *a < *b;
    });
    return out;
}

std::optional<int> ProgressionSimulation::medianPlaysToOpen(int level, int children,
                                                            std::uint64_t seed) const {
    const auto plays = playsToOpen(level, children, seed);
    if (plays.empty()) return std::nullopt;
    // Four children give index 1, the lower of the two middle entries.
    return plays[(plays.size() - 1) / 2];
}

} // namespace autopilot
