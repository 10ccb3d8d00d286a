#include "game/racing/PaceBand.h"

#include <algorithm>
#include <cmath>

namespace {
// However far off its place, an opponent neither stops nor doubles the player's pace.
constexpr float kLeastShare = 0.5f;
constexpr float kMostShare = 1.5f;
} // namespace

float PaceBand::shareOfPlayerPace(float gap) const {
    if (!std::isfinite(gap)) return 1;
    return std::clamp(1 - stiffness * (gap + lead), kLeastShare, kMostShare);
}
