/*
 * Measures each light's distance to the box, keeps those within range, then sorts and cuts the
 * list.
 */
#include "engine/render/LightReach.h"

#include <algorithm>

namespace engine {

std::vector<int> lightsReaching(const Bounds& bounds, const std::vector<LightSphere>& lights, int most) {
    struct Reach {
        int index;
        float distanceSquared;
    };
    std::vector<Reach> reaching;
    const Vec3 lo = bounds.min(), hi = bounds.max();
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const LightSphere& l = lights[static_cast<std::size_t>(i)];
        // A centre inside the box clamps to itself, so its distance is 0.
        const Vec3 nearest = glm::clamp(l.center, lo, hi);
        const Vec3 d = l.center - nearest;
        const float squared = glm::dot(d, d);
        // Compares squares, so no root is needed: distance 3 with range 5 passes as 9 < 25.
        if (l.range > 0 && squared < l.range * l.range) reaching.push_back({i, squared});
    }
    // Stable, so equally distant lights keep their input order.
    std::stable_sort(reaching.begin(), reaching.end(),
                     [](const Reach& a, const Reach& b) { return a.distanceSquared < b.distanceSquared; });
    std::vector<int> out;
    for (std::size_t i = 0; i < reaching.size() && static_cast<int>(i) < most; ++i)
        out.push_back(reaching[i].index);
    return out;
}

} // namespace engine
