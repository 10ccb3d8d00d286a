// A level's par from a player's measured runs: the whole second by which at least half of all the
// runs had won, so that player earns three stars in half of its runs (a run that did not win
// counts as slower than any win). None when fewer than half of the runs won.
#pragma once

#include <optional>
#include <vector>

namespace autopilot {

// `winTimes` are the level-clock times of the runs that won, in any order; `runs` counts all runs.
std::optional<int> suggestedPar(std::vector<double> winTimes, int runs);

} // namespace autopilot
