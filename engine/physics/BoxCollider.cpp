/*
 * Turns a centre and a non-negative size into a Bullet box on demand; setters store the new value
 * before they call shapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

BoxCollider::BoxCollider(const BoxColliderDesc& desc) : centre_(desc.centre), size_(glm::abs(desc.size)) {
    setInitial(desc.isTrigger, desc.material);
}

void BoxCollider::setCentre(const Vec3& centre) {
    centre_ = centre;
    shapeChanged();
}

void BoxCollider::setSize(const Vec3& size) {
    size_ = glm::abs(size);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    // Bullet takes half extents, so size 2 at scale 3 gives 3. The floor of 1e-4 keeps a flat box
    // from having no thickness.
    const Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
    // Bullet keeps its margin inside the box; thin boxes get a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 up the cap of 0.04 applies.
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

float BoxCollider::volume(const Vec3& scale) const {
    const Vec3 s = size_ * scale;
    return s.x * s.y * s.z;
}

} // namespace engine
