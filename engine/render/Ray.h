// A half-line in the world: where a touch points into the scene, or an aiming line.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    // Unit length.
    Vec3 direction{0, 0, 1};

    Vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace engine
