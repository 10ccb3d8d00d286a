// Turns an actor's colliders into Bullet state: one shape per collider at its object's scale,
// a compound when there are several (or an offset centre of mass), mass and inertia, collision
// flags, materials and layers; then puts the actor (back) into the world. Physics internals.
#pragma once

#include <vector>

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine {

class Collider;
class CollisionFilter;
class Object;
class PhysicsActor;
class PhysicsWorld;
struct ActorPart;

class ActorBuilder {
public:
    ActorBuilder(PhysicsWorld& world, const CollisionFilter& filter) : world_(world), filter_(filter) {}

    // Rebuilds a static, controller or body actor (a body's sensor with it).
    void build(PhysicsActor& actor);
    // Layer bits and the mask of layers they collide with, from the parts.
    void refreshLayers(PhysicsActor& actor) const;

    static btTransform worldPose(const Object& object);
    // A body's colliders: those its own shape carries and the triggers that ride on it as a
    // separate sensor (none when the body carries triggers only).
    static void splitMembers(const PhysicsActor& body, std::vector<Collider*>& bodyColliders,
                             std::vector<Collider*>& sensorColliders);

private:
    void buildSingle(PhysicsActor& actor);
    void buildBody(PhysicsActor& actor);
    void buildSensor(PhysicsActor& body, PhysicsActor& sensor, const btTransform& pose);
    // The shape of `collider` relative to the pose of `actorObject`; no shape for an empty mesh.
    static ActorPart makePart(Collider& collider, const Object& actorObject, const btTransform& actorPose);
    // Sets the collision object's shape from the parts: the single part's shape with the actor
    // offset at its pose, or a compound around `offset`. Returns the shape used.
    static btCollisionShape* assembleShape(PhysicsActor& actor, bool useCompound, const btTransform& offset);
    static void applyMaterial(PhysicsActor& actor);

    PhysicsWorld& world_;
    const CollisionFilter& filter_;
};

} // namespace engine
