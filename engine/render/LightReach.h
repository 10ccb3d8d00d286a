// Which local lights (point and spot lights) reach a renderer: the surface shader evaluates only
// those for the renderer's pixels, so most of the world pays for no light loop at all.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

struct LightSphere {
    Vec3 center{0, 0, 0};
    // Nothing past this distance from the centre is lit by the light.
    float range = 0;
};

// The indices into `lights` of those whose sphere touches `bounds`, nearest to the box first, at
// most `most` of them (the nearest win when more reach it).
std::vector<int> lightsReaching(const Bounds& bounds, const std::vector<LightSphere>& lights, int most);

} // namespace engine
