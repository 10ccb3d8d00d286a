/*
 * Decides whether two actors, or two of their parts, may touch. The actor test rules pairs out by
 * identity, motion and layer masks before it compares parts one by one. Ignored pairs are kept
 * sorted, under a key that is the same whichever collider is named first.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include "engine/physics/PhysicsActor.h"

namespace engine {

void CollisionFilter::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::count || b < 0 || b >= Layers::count) return;
    // Both rows are written so that the answer does not depend on which layer is asked first; when
    // a equals b they are the same row.
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (collide) {
        ra |= Layers::bit(b);
        rb |= Layers::bit(a);
    } else {
        ra &= ~Layers::bit(b);
        rb &= ~Layers::bit(a);
    }
}

std::uint32_t CollisionFilter::collideMask(std::uint32_t layerBits) const {
    std::uint32_t mask = 0;
    // Layer bits 0b1001 combine rows 0 and 3; the loop ends as soon as no bits are left.
    for (int layer = 0; layer < Layers::count && layerBits; ++layer, layerBits >>= 1)
        if (layerBits & 1u) mask |= rows_[static_cast<std::size_t>(layer)];
    return mask;
}

void CollisionFilter::setIgnored(std::uint32_t a, std::uint32_t b, bool ignore) {
    const std::uint64_t k = key(a, b);
    // Inserting at the lower bound keeps the order that binary_search in ignored relies on.
    // Repeating a call changes nothing.
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), k);
    const bool present = it != ignored_.end() && *it == k;
    if (ignore && !present) ignored_.insert(it, k);
    if (!ignore && present) ignored_.erase(it);
}

bool CollisionFilter::ignored(std::uint32_t a, std::uint32_t b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), key(a, b));
}

void CollisionFilter::forget(std::uint32_t collider) {
    if (ignored_.empty()) return;
    // The key has the smaller id in its upper half and the larger in its lower, so the collider
    // can be in either.
    std::erase_if(ignored_, [collider](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == collider || static_cast<std::uint32_t>(k) == collider;
    });
}

bool CollisionFilter::partsMayTouch(std::uint32_t colliderA, int layerA, std::uint32_t colliderB,
                                    int layerB) const {
    if (!layersCollide(layerA, layerB)) return false;
    return ignored_.empty() || !ignored(colliderA, colliderB);
}

bool CollisionFilter::partsMayTouch(const ActorPart& a, const ActorPart& b) const {
    return partsMayTouch(a.colliderId, a.layer, b.colliderId, b.layer);
}

bool CollisionFilter::actorsMayTouch(const PhysicsActor& a, const PhysicsActor& b) const {
    if (&a == &b) return false;
    // A sensor stands for its owner here, so a body never meets its own sensors, nor do two
    // sensors of one body meet.
    const PhysicsActor* bodyA = a.kind == ActorKind::Sensor ? a.owner : &a;
    const PhysicsActor* bodyB = b.kind == ActorKind::Sensor ? b.owner : &b;
    if (bodyA == bodyB) return false;
    if (!a.isDynamic() && !b.isDynamic()) {
        if (!a.noResponse && !b.noResponse) return false;
        if (!a.moves() && !b.moves()) return false;
    }
    if ((a.layerBits & b.collideMask) == 0) return false;
    // With one part on each side and nothing ignored, the layer test above has already settled the
    // answer.
    if (ignored_.empty() && a.parts.size() == 1 && b.parts.size() == 1) return true;
    // Pass when any pair of parts may touch; the compound callbacks sort out the rest.
    for (const ActorPart& pa : a.parts)
        for (const ActorPart& pb : b.parts)
            if (partsMayTouch(pa, pb)) return true;
    return false;
}

} // namespace engine
