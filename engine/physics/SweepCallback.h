// The closest thing a swept character capsule runs into: never itself or a trigger, only what
// its layer collides with, and never a surface it is moving away from (so a capsule resting
// against a wall can leave it). Physics internals.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                  std::uint32_t selfId, int selfLayer, const CollisionFilter& filter)
        : ClosestConvexResultCallback(from, to), self(self), selfId(selfId), selfLayer(selfLayer),
          filter(&filter), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsActor* actor = PhysicsActor::of(o);
        return o != self && actor && !actor->noResponse && !actor->parts.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsActor* actor = PhysicsActor::of(r.m_hitCollisionObject);
        const int child = actor->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        const ActorPart* part = actor->part(child);
        if (!part || !part->collider) return m_closestHitFraction;
        if (!filter->partsMayTouch(selfId, selfLayer, part->colliderId, part->object->layer()))
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.dot(direction) >= 0) return m_closestHitFraction;
        hit = part->collider;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const btCollisionObject* self;
    std::uint32_t selfId;
    int selfLayer;
    const CollisionFilter* filter;
    btVector3 direction;
    Collider* hit = nullptr;
};

} // namespace engine
