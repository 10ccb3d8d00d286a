// A walking character's capsule (upright, `height` end to end, `radius`, around `centre`),
// moved by `move` rather than by forces: it stops at what is in the way and slides along it,
// climbs steps up to `stepOffset`, treats slopes up to `slopeLimit` degrees as ground, and
// pushes dynamic bodies it walks into only by being in their way. It is a collider too, so
// rays hit it and triggers notice it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

class btConvexShape;

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

struct CharacterControllerDesc {
    Vec3 centre{0, 0, 0};
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    // Gap kept between the capsule and what it touches, so it never starts a move inside.
    float skinWidth = 0.02f;
};

class CharacterController : public Collider {
public:
    CharacterController() = default;
    explicit CharacterController(const CharacterControllerDesc& desc);
    ~CharacterController() override;

    // Moves by `displacement` (world metres) at once and returns which sides touched
    // something on the way. Without a place in the world (disabled), it moves freely.
    CollisionFlags move(const Vec3& displacement);
    // Whether the last move ended standing on ground (or met it on the way).
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the last move achieved, per second of the frame time it happened in.
    Vec3 velocity() const { return velocity_; }

    const Vec3& centre() const { return desc_.centre; }
    void setCentre(const Vec3& centre);
    float height() const { return desc_.height; }
    void setHeight(float height);
    float radius() const { return desc_.radius; }
    void setRadius(float radius);
    float stepOffset() const { return desc_.stepOffset; }
    void setStepOffset(float metres) { desc_.stepOffset = std::max(0.0f, metres); }
    float slopeLimit() const { return desc_.slopeLimit; }
    void setSlopeLimit(float degrees) { desc_.slopeLimit = std::clamp(degrees, 0.0f, 90.0f); }
    float skinWidth() const { return desc_.skinWidth; }
    void setSkinWidth(float metres) { desc_.skinWidth = std::max(0.0f, metres); }

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeCentre() const override { return desc_.centre; }
    float volume(const Vec3& scale) const override;
    bool standsAlone() const override { return true; }

private:
    enum class Phase { Up, Across, Down };
    Vec3 slide(Vec3 position, const Vec3& motion, Phase phase, CollisionFlags& flags);
    // The first surface between two capsule centres: the travelled fraction and its normal.
    bool sweep(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal);
    void dimensions(float& radius, float& height) const;

    CharacterControllerDesc desc_;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
    std::unique_ptr<btConvexShape> sweepShape_;
    float sweepRadius_ = 0, sweepHeight_ = 0;
};

} // namespace engine
