// The base of every collider: a shape on an object that takes part in collisions, or only
// reports overlaps when it is a trigger. A collider on an object with a Rigidbody, or below
// one with no body of its own in between, moves with that body; any other collider is static.
// Sizes follow the object's lossy scale.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceHold.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace engine {

class Physics;
class PhysicsActor;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports onTriggerEnter/Stay/Exit and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Physics internals: the shape at the given (absolute) lossy scale, centred on its own
    // origin; nullptr when the collider has nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    // The shape's centre in the object's local space (before scale).
    virtual Vec3 shapeCentre() const { return {0, 0, 0}; }
    // Volume at the given scale, which weights the automatic centre of mass of a body.
    virtual float volume(const Vec3& scale) const = 0;
    // A triangle mesh: static colliders and kinematic bodies only.
    virtual bool isConcave() const { return false; }
    // Never gathered into a body (a character controller is its own mover).
    virtual bool standsAlone() const { return false; }
    std::uint32_t physicsId() const { return physicsId_; }
    Physics* physics() const { return physics_.get(); }

protected:
    Collider() = default;
    // Registers with the physics service; the world sees the collider from the next step or
    // query on.
    void onEnable() override;
    // Leaves the world at once; contacts it had end without exit callbacks.
    void onDisable() override;
    // Subclasses call this after a change of size, centre or shape.
    void shapeChanged();
    void setInitial(bool trigger, const PhysicsMaterial& material) {
        trigger_ = trigger;
        material_ = material;
    }

private:
    friend class ActorRegistry;
    ServiceHold<Physics> physics_;
    PhysicsActor* home_ = nullptr;
    std::uint32_t physicsId_ = 0;
    bool trigger_ = false;
    PhysicsMaterial material_;
};

} // namespace engine
