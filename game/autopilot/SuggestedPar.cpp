#include "game/autopilot/SuggestedPar.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

std::optional<int> suggestedPar(std::vector<double> winTimes, int runs) {
    const auto half = static_cast<std::size_t>((std::max(runs, 1) + 1) / 2);
    if (winTimes.size() < half) return std::nullopt;
    std::sort(winTimes.begin(), winTimes.end());
    // The star rating compares the clock with the whole-second par: at or under it is three.
    return static_cast<int>(std::ceil(winTimes[half - 1]));
}

} // namespace autopilot
