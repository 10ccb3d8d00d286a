// The physics service: one Bullet world per loaded scene, stepped once per fixed step with
// its contact callbacks, plus the queries game code asks at any time (ray casts, overlap
// spheres), gravity and which layers or colliders ignore each other. Reach it with
// `host.service<Physics>()`.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/HostService.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

class btActionInterface;
class btCollisionObject;
class btSphereShape;

namespace engine {

class ActorRegistry;
class Collider;
class ContactTracker;
class PhysicsWorld;
class PoseSync;

class Physics : public HostService {
public:
    // Rays longer than this (an infinite one, say) are cut to it.
    static constexpr float maxRayDistance = 100000.0f;

    Physics();
    ~Physics() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);

    // The closest collider along the ray within `maxDistance` on the layers of `layerMask`;
    // triggers only when asked. A ray starting inside a collider does not hit that collider.
    // Sees transforms moved since the last step.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = Layers::defaultRaycastLayers,
                                      bool hitTriggers = false);
    // Colliders touching or inside the sphere, each once, in the order the world finds them.
    std::vector<Collider*> overlapSphere(const Vec3& centre, float radius,
                                         std::uint32_t layerMask = Layers::everything,
                                         bool hitTriggers = false);

    // Both colliders must be in the world (enabled on active objects); the choice ends when
    // either leaves it. Pairs already touching end with an exit callback.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    // The layer-collision matrix; every pair of layers collides until told otherwise.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;

    // Frame hooks. fixedStep: one world step, poses written back, then contact callbacks.
    void fixedStep(Host& host, float dt) override;
    // A fresh world for the new scene; objects that survive the load move into it.
    void sceneStarting(Host& host) override;

    // Counters for tests and tools.
    std::uint64_t stepCount() const { return steps_; }
    std::uint64_t worldCount() const { return worlds_; }
    std::size_t contactPairCount() const;

private:
    // The physics folder's components reach the world and the registry through it.
    friend class PhysicsInternals;
    // Brings the world up to date with the game's changes before a query or a sweep.
    void prepareQueries();
    // Work run before each world step, on the poses the step starts from (a wheel set's
    // springs and tyres): its impulses are integrated with gravity and contacts in that step, so
    // a body resting on them reads at rest afterwards.
    void addAction(btActionInterface& action);
    void removeAction(btActionInterface& action);
    void refreshPairsOf(const Collider& collider);

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    CollisionFilter filter_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<ActorRegistry> registry_;
    std::unique_ptr<PoseSync> sync_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;
    std::vector<btActionInterface*> actions_;
    std::uint64_t steps_ = 0;
    std::uint64_t worlds_ = 1;
    std::uint64_t changesSeen_ = ~std::uint64_t{0};
    float settingsDt_ = 0;
};

} // namespace engine
