// The closest thing a ray met: where, the surface normal there, how far along the ray, and
// which collider (and the body carrying it). The pointers are valid until the frame ends.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

} // namespace engine
