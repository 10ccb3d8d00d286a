// Particles as camera-facing squares: each becomes two triangles in world space, spanned by the
// camera's right and up so it faces the view wherever it is, its size across.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"

namespace engine {

struct BillboardVertex {
    Vec3 position{0, 0, 0};
    // 0..1 across the square: the shader rounds it into a soft disc.
    Vec2 corner{0, 0};
    Color color = Color::white();
};

class ParticleBillboards {
public:
    // Six vertices per particle, appended.
    static void append(std::vector<BillboardVertex>& out, std::span<const Particle> particles,
                       const Vec3& cameraRight, const Vec3& cameraUp);
};

} // namespace engine
