// A turn of screen points about a centre, counter-clockwise in degrees: how UI graphics are
// drawn rotated about their pivot while layout and hit tests keep the unturned rect.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Rotation2D {
    Vec2 centre{0, 0};
    float cosine = 1;
    float sine = 0;

    Rotation2D() = default;
    Rotation2D(Vec2 about, float degrees)
        : centre(about), cosine(std::cos(degrees * math::deg2Rad)), sine(std::sin(degrees * math::deg2Rad)) {}

    Vec2 apply(Vec2 p) const {
        const Vec2 d = p - centre;
        return centre + Vec2{d.x * cosine - d.y * sine, d.x * sine + d.y * cosine};
    }
};

} // namespace engine
