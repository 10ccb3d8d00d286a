// A sphere collider around `centre`; the radius scales with the largest axis of the scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct SphereColliderDesc {
    Vec3 centre{0, 0, 0};
    float radius = 0.5f;
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(const SphereColliderDesc& desc);

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& centre);
    float radius() const { return radius_; }
    void setRadius(float radius);

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeCentre() const override { return centre_; }
    float volume(const Vec3& scale) const override;

private:
    Vec3 centre_{0, 0, 0};
    float radius_ = 0.5f;
};

} // namespace engine
