// One object in the Bullet world and the colliders whose shapes it carries: a static collider,
// a rigid body with its solid colliders, the trigger colliders riding on a body (its sensor),
// or a character controller's capsule. Physics internals.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btRigidBody;

namespace engine {

class Collider;
class Object;
class Rigidbody;

enum class ActorKind : std::uint8_t { Static, Body, Sensor, Controller };

// One collider's shape inside an actor. In a compound actor the part's index is the child
// index Bullet reports in contacts and ray hits.
struct ActorPart {
    Collider* collider = nullptr;
    std::uint32_t colliderId = 0;
    Object* object = nullptr;
    int layer = 0;
    // The collider object's change stamp when `localPose` was taken (parts on other objects).
    std::uint64_t stamp = 0;
    // Pose of the shape relative to the actor object's pose (no scale).
    btTransform localPose = btTransform::getIdentity();
    Vec3 scale{1, 1, 1};
    std::unique_ptr<btCollisionShape> shape;
};

class PhysicsActor {
public:
    explicit PhysicsActor(ActorKind kind, Object& object) : kind(kind), object(&object) {}
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    static PhysicsActor* of(const btCollisionObject* o) {
        return o ? static_cast<PhysicsActor*>(o->getUserPointer()) : nullptr;
    }
    btRigidBody* rigid() const;
    bool isDynamic() const;
    // Takes part in trigger overlaps with static colliders (has a body or is a mover).
    bool moves() const { return kind != ActorKind::Static; }
    // The part a contact or ray hit names with a child index; nullptr if it names none.
    const ActorPart* part(int childIndex) const {
        if (!compound) return parts.empty() ? nullptr : &parts[0];
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= parts.size()) return nullptr;
        return &parts[static_cast<std::size_t>(childIndex)];
    }
    // The body's world pose of its object, from the collision object's pose.
    btTransform objectPose() const {
        return offsetIsIdentity ? collisionObject->getWorldTransform()
                                : collisionObject->getWorldTransform() * inverseOffset;
    }

    ActorKind kind;
    Object* object;
    Rigidbody* body = nullptr;      // Body and Sensor
    PhysicsActor* sensor = nullptr; // Body: the actor of its triggers when it has solid colliders too
    PhysicsActor* owner = nullptr;  // Sensor: its body's actor
    std::vector<Collider*> members; // colliders homed here (a body's solid and trigger ones)
    std::vector<ActorPart> parts;
    std::unique_ptr<btCollisionObject> collisionObject;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    // Pose of the collision object relative to the object's pose (the centre of mass for bodies).
    btTransform offset = btTransform::getIdentity();
    btTransform inverseOffset = btTransform::getIdentity();
    PhysicsMaterial material;
    std::uint64_t stamp = 0;
    std::uint32_t layerBits = 0;
    std::uint32_t collideMask = 0;
    Vec3 velocityBeforeStep{0, 0, 0};
    std::size_t listIndex = 0;
    std::size_t bodyIndex = 0;
    bool noResponse = false;
    bool inWorld = false;
    bool dirty = true;
    bool hasChildParts = false;
    bool mixedMaterials = false;
    bool moving = false; // in the registry's list of pending moves
    bool offsetIsIdentity = true;
};

} // namespace engine
