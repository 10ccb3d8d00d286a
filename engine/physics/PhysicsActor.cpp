/*
 * Gives typed access to an actor's Bullet object: only the Body kind is cast to btRigidBody, and
 * other kinds yield nullptr.
 */
#include "engine/physics/PhysicsActor.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

PhysicsActor::~PhysicsActor() = default;

btRigidBody* PhysicsActor::rigid() const {
    return kind == ActorKind::Body ? static_cast<btRigidBody*>(collisionObject.get()) : nullptr;
}

bool PhysicsActor::isDynamic() const {
    return kind == ActorKind::Body && !collisionObject->isStaticOrKinematicObject();
}

} // namespace engine
