// Collects the colliders a query shape overlaps (each once), by our layer and trigger rules.
// Physics internals.
#pragma once

#include <algorithm>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

// Receives the contact points of one query object from Bullet's contactTest and gathers the
// colliders behind them. Filtering has two stages: needsCollision drops whole actors early, and
// addSingleResult checks layer and trigger state per collider, since the parts of one actor can
// differ. found holds plain pointers in the order of first contact.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& query, std::uint32_t layerMask, bool hitTriggers)
        : query(&query), mask(layerMask), triggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsActor* actor =
            PhysicsActor::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return actor && !actor->parts.empty() && (triggers || !actor->noResponse);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may also report points slightly apart; a distance of exactly 0 still counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the query as either object, so the wrapper and the child index must both
        // be taken from the opposite side.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const PhysicsActor* actor = PhysicsActor::of((firstIsQuery ? w1 : w0)->getCollisionObject());
        if (!actor) return 0;
        const ActorPart* part = actor->part(firstIsQuery ? index1 : index0);
        if (!part || !part->collider) return 0;
        if ((Layers::bit(part->object->layer()) & mask) == 0) return 0;
        if (!triggers && part->collider->isTrigger()) return 0;
        // A shape can yield several points for one collider, hence the search before adding.
        if (std::find(found.begin(), found.end(), part->collider) == found.end())
            found.push_back(part->collider);
        return 0;
    }

    const btCollisionObject* query;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;
};

} // namespace engine
