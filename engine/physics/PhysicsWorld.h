// The Bullet dynamics world of one loaded scene: collision configuration, dispatcher,
// broadphase with our pair filter, solver. Physics internals.
#pragma once

#include <memory>

#include "engine/core/Math.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class CollisionFilter;
class PhysicsActor;

class PhysicsWorld {
public:
    PhysicsWorld(const CollisionFilter& filter, const Vec3& gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    void setGravity(const Vec3& gravity);

    void add(PhysicsActor& actor);
    void remove(PhysicsActor& actor);
    // Pairs of the actor are worked out again (after a filter change).
    void refreshPairs(PhysicsActor& actor);
    void step(float dt);

    // The world settings every Bullet world of the game uses; the benchmark applies them to
    // its raw world too, so both do the same work.
    static void tune(btDiscreteDynamicsWorld& world);
    // Process-wide Bullet hooks (material combining, per-collider filtering inside compound
    // shapes). They fall back to Bullet's own rules for objects that are not ours.
    static void installCallbacks();

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
};

} // namespace engine
