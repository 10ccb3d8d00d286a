// A trail as a camera-facing ribbon: each stretch between two of its points becomes two
// triangles, spread across the trail's width at each end on the side that faces the camera, and
// coloured by the age of its points (newest at the object). The soft-particle shader fades the
// ribbon's edges: its corner runs 0..1 across the width.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/desktop/ParticleBillboards.h"

namespace engine {

class TrailRenderer;

class TrailStrip {
public:
    // Appends six vertices per stretch; `now` is the game time that ages the points.
    static void append(std::vector<BillboardVertex>& out, const TrailRenderer& trail, float now,
                       const Vec3& cameraPosition);
};

} // namespace engine
