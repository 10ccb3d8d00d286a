/*
 * Supplies a sphere to Bullet and to mass calculations, deriving both its shape and its volume
 * from the stored radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Math.h"

namespace engine {
namespace {
// A Bullet sphere cannot stretch per axis: scale (1, 2, 3) turns radius 0.5 into 1.5.
float scaledRadius(float radius, const Vec3& scale) {
    return radius * std::max({scale.x, scale.y, scale.z});
}
} // namespace

SphereCollider::SphereCollider(const SphereColliderDesc& desc)
    : centre_(desc.centre), radius_(std::abs(desc.radius)) {
    setInitial(desc.isTrigger, desc.material);
}

void SphereCollider::setCentre(const Vec3& centre) {
    centre_ = centre;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    // The floor keeps a zero radius or scale from producing a degenerate shape.
    return std::make_unique<btSphereShape>(std::max(scaledRadius(radius_, scale), 1e-4f));
}

float SphereCollider::volume(const Vec3& scale) const {
    const float r = scaledRadius(radius_, scale);
    return 4.0f / 3.0f * math::pi * r * r * r;
}

} // namespace engine
