#include "game/racing/PaceBand.h"

#include <algorithm>
#include <cmath>

float PaceBand::shareAt(float gap) const {
    if (!std::isfinite(gap)) return level;
    if (gap >= 0) {
        const float t = easeOffGap > 0 ? std::min(gap / easeOffGap, 1.0f) : 1.0f;
        return level + (slowest - level) * t;
    }
    const float t = pressOnGap > 0 ? std::min(-gap / pressOnGap, 1.0f) : 1.0f;
    return level + (fastest - level) * t;
}
