// A box collider: a box of `size` around `centre`, in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderDesc {
    Vec3 centre{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const BoxColliderDesc& desc);

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& centre);
    const Vec3& size() const { return size_; }
    // Negative components count as their absolute value.
    void setSize(const Vec3& size);

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeCentre() const override { return centre_; }
    float volume(const Vec3& scale) const override;

private:
    Vec3 centre_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

} // namespace engine
