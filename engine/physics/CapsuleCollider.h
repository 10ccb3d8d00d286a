// A capsule collider: `height` end to end (caps included) along the local axis `direction`
// (0 = x, 1 = y, 2 = z), `radius` around it, centred on `centre`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct CapsuleColliderDesc {
    Vec3 centre{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    explicit CapsuleCollider(const CapsuleColliderDesc& desc);

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& centre);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    // An axis outside 0-2 is logged and ignored.
    void setDirection(int axis);

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeCentre() const override { return centre_; }
    float volume(const Vec3& scale) const override;

    // The capsule's radius and end-to-end height at a scale, as the world uses them.
    static void scaledDimensions(float radius, float height, int direction, const Vec3& scale,
                                 float& radiusOut, float& heightOut);

private:
    Vec3 centre_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
