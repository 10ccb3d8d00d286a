// How many level plays a player needs to open the later levels, simulated from what that player
// was measured to do on each level: each simulated child plays the levels in the order a child
// picks them in the level selection (`nextLevel`: the newest open level until it is won, then the
// weakest results again for stars) and a lost level again at once from its result popup; each
// play's result is drawn from that level's measured results, and the game's rules open the levels
// (`ProgressView::afterWin`).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace autopilot {

struct LevelOutcome {
    bool won = false;
    // Stars the win earned (1 to 3); ignored for a loss.
    int stars = 0;
};

class ProgressionSimulation {
public:
    // Plays at which a child gave up counting: a level it never opened within them stays shut.
    static constexpr int kMostPlays = 400;

    // Measured results of levels 1 to 12 (index level - 1).
    explicit ProgressionSimulation(std::array<std::vector<LevelOutcome>, 12> outcomes);

    // Whether every level has at least one measured result (otherwise nothing can be simulated).
    bool complete() const;
    // For `children` simulated children: the plays each needed until `level` was open, or none
    // when it stayed shut for `kMostPlays` plays. Sorted, shut ones last. Same seed, same figures.
    std::vector<std::optional<int>> playsToOpen(int level, int children, std::uint64_t seed) const;
    // The median of those; none when at least half of them never opened it.
    std::optional<int> medianPlaysToOpen(int level, int children, std::uint64_t seed) const;

private:
    std::array<std::vector<LevelOutcome>, 12> outcomes_;
};

} // namespace autopilot
