// One live particle of a particle system, in world space.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Color color = Color::white();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

} // namespace engine
