// Bullet's closest-hit ray callback with our rules: layer mask per collider, triggers only
// when asked, colliders that left the world never hit, optionally one actor skipped. Physics internals.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

struct RaycastCallback final : btCollisionWorld::ClosestRayResultCallback {
    RaycastCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsActor* actor =
            PhysicsActor::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return actor && !actor->parts.empty() && (triggers || !actor->noResponse) && actor != ignored &&
               (!ignored || actor->owner != ignored);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsActor* actor = PhysicsActor::of(r.m_collisionObject);
        const int child = actor->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        const ActorPart* part = actor->part(child);
        if (!part || !part->collider) return m_closestHitFraction;
        if ((Layers::bit(part->object->layer()) & mask) == 0) return m_closestHitFraction;
        if (!triggers && part->collider->isTrigger()) return m_closestHitFraction;
        hit = part->collider;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    std::uint32_t mask;
    bool triggers;
    Collider* hit = nullptr;
    // An actor the ray passes through (with its sensor): a vehicle's own body under its wheels.
    const PhysicsActor* ignored = nullptr;
};

} // namespace engine
