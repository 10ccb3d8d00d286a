// One point where two colliders touch, seen from one side of the contact.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    // Unit normal pointing from the other collider towards this one (the way this side is pushed).
    Vec3 normal{0, 1, 0};
    // Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0;
    // Impulse the solver applied at this point in the last step (N*s).
    float impulse = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace engine
