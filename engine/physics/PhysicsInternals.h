// The physics service's insides, for the physics folder's own components (colliders, bodies, the
// character controller and what else wraps Bullet there): the actor registry, the Bullet world,
// the collision filter, and bringing the world up to date before a query. Game code and kits use
// the public face of Physics instead; only engine/physics includes this header.
#pragma once

#include "engine/physics/Physics.h"

namespace engine {

class PhysicsInternals {
public:
    static ActorRegistry& registry(Physics& physics) { return *physics.registry_; }
    static PhysicsWorld& world(Physics& physics) { return *physics.world_; }
    static const CollisionFilter& filter(const Physics& physics) { return physics.filter_; }
    // Brings the world up to date with the game's changes before a query or a sweep.
    static void prepareQueries(Physics& physics) { physics.prepareQueries(); }
    // Work run before each world step (a wheel set's vehicle).
    static void addAction(Physics& physics, btActionInterface& action) { physics.addAction(action); }
    static void removeAction(Physics& physics, btActionInterface& action) { physics.removeAction(action); }
};

} // namespace engine
