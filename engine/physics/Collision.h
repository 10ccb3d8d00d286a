// What a collision callback receives: the other side (collider, its object and body), the
// contact points seen from the receiving side, and how fast the two were closing. It and
// its contact span are valid for the duration of the callback only.
#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct Collision {
    // The other side.
    Collider* collider = nullptr;
    Object* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other side's velocity minus this side's, both as they entered the step (m/s).
    Vec3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied to this side in the step, along the contact normals.
    Vec3 impulse{0, 0, 0};
    // Empty for onCollisionExit.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
