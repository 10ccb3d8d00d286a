// Which pairs may touch: the layer-collision matrix, pairs of colliders told to ignore each
// other, and the standing rules (a body never touches itself; two things that do not move
// meet only as a trigger overlap, and only when one side moves). Physics internals.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Layers.h"

namespace engine {

class PhysicsActor;
struct ActorPart;

class CollisionFilter {
public:
    CollisionFilter() { rows_.fill(Layers::everything); }

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (row(a) & Layers::bit(b)) != 0; }
    std::uint32_t row(int layer) const {
        return layer >= 0 && layer < Layers::count ? rows_[static_cast<std::size_t>(layer)] : 0u;
    }
    // Layers that collide with at least one of `layerBits`.
    std::uint32_t collideMask(std::uint32_t layerBits) const;

    void setIgnored(std::uint32_t colliderA, std::uint32_t colliderB, bool ignore);
    bool ignored(std::uint32_t colliderA, std::uint32_t colliderB) const;
    bool hasIgnoredPairs() const { return !ignored_.empty(); }
    // Drops the pairs of a collider that left.
    void forget(std::uint32_t collider);

    bool actorsMayTouch(const PhysicsActor& a, const PhysicsActor& b) const;
    bool partsMayTouch(const ActorPart& a, const ActorPart& b) const;
    bool partsMayTouch(std::uint32_t colliderA, int layerA, std::uint32_t colliderB, int layerB) const;

private:
    static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }
    std::array<std::uint32_t, Layers::count> rows_{};
    std::vector<std::uint64_t> ignored_; // sorted
};

} // namespace engine
