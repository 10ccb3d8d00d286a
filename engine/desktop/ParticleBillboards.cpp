/*
 * Appends particles to a caller's vertex list as unindexed triangles, keeping no state between
 * calls.
 */
#include "engine/desktop/ParticleBillboards.h"

namespace engine {

void ParticleBillboards::append(std::vector<BillboardVertex>& out, std::span<const Particle> particles,
                                const Vec3& cameraRight, const Vec3& cameraUp) {
    out.reserve(out.size() + particles.size() * 6);
    for (const Particle& p : particles) {
        // Particles that would not show add no vertices, so the reserve above is an upper bound.
        if (p.size <= 0 || p.color.a <= 0) continue;
        // Half the size each way: size 2 reaches 1 from the centre.
        const Vec3 r = cameraRight * (p.size * 0.5f);
        const Vec3 u = cameraUp * (p.size * 0.5f);
        const BillboardVertex bl{p.position - r - u, {0, 0}, p.color};
        const BillboardVertex br{p.position + r - u, {1, 0}, p.color};
        const BillboardVertex tr{p.position + r + u, {1, 1}, p.color};
        const BillboardVertex tl{p.position - r + u, {0, 1}, p.color};
        // Both triangles share the bl to tr diagonal and wind the same way.
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
    }
}

} // namespace engine
