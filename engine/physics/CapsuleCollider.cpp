/*
 * Models a capsule along one of the three local axes. Scale and the minimum height are applied in
 * scaledDimensions alone; createShape and volume both go through it, so they agree on the size.
 * The direction is kept within 0 to 2 because it indexes the scale vector.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDesc& desc)
    : centre_(desc.centre), radius_(std::abs(desc.radius)), height_(std::abs(desc.height)),
      direction_(desc.direction >= 0 && desc.direction <= 2 ? desc.direction : 1) {
    setInitial(desc.isTrigger, desc.material);
}

void CapsuleCollider::setCentre(const Vec3& centre) {
    centre_ = centre;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("capsule on \"" + object().name() + "\": direction " + std::to_string(axis) +
                   " is not an axis (0 = x, 1 = y, 2 = z)");
        return;
    }
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::scaledDimensions(float radius, float height, int direction, const Vec3& scale,
                                       float& radiusOut, float& heightOut) {
    const float along = scale[direction];
    // The other two axes are found by wrapping round: direction 2 gives 0 and 1. A capsule's
    // cross-section has to stay round, so the larger scale sets the radius.
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    // With radius 0.5, height 2, direction 1 and scale (3, 1, 1), the radius becomes 1.5 and the
    // height is raised from 2 to 3, which leaves a sphere.
    radiusOut = std::max(radius * across, 1e-4f);
    // A capsule is never shorter than its two caps.
    heightOut = std::max(height * along, 2.0f * radiusOut);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    float r = 0, h = 0;
    scaledDimensions(radius_, height_, direction_, scale, r, h);
    const float between = h - 2.0f * r; // Bullet measures the capsule between the caps' centres
    switch (direction_) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
        return std::make_unique<btCapsuleShape>(r, between);
    }
}

float CapsuleCollider::volume(const Vec3& scale) const {
    float r = 0, h = 0;
    scaledDimensions(radius_, height_, direction_, scale, r, h);
    // A cylinder between the cap centres, plus two half spheres that make one whole sphere.
    return math::pi * r * r * (h - 2.0f * r) + 4.0f / 3.0f * math::pi * r * r * r;
}

} // namespace engine
