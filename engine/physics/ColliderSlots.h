// Compact ids for registered colliders: an index into a slot table plus a generation, so an id
// kept in a contact record after its collider left reads as gone instead of naming a newcomer.
// Ids are handed out in registration order from a fresh table per physics service, which keeps
// contact order (sorted by id) the same from run to run. Physics internals.
#pragma once

#include <cstdint>

#include "engine/core/SlotTable.h"

namespace engine {

class Collider;

class ColliderSlots {
public:
    static constexpr std::uint32_t indexBits = 20;
    static constexpr std::uint32_t indexMask = (1u << indexBits) - 1;
    // Generations wrap within their 12 bits but never reach 0, so id 0 stays "no collider".
    static constexpr std::uint32_t generationMask = 0xfffu;

    std::uint32_t acquire(Collider& collider) {
        const auto key = slots_.acquire(&collider);
        return (key.generation << indexBits) | key.index;
    }
    void release(std::uint32_t id) { slots_.release(id & indexMask); }
    Collider* get(std::uint32_t id) const { return slots_.get(id & indexMask, id >> indexBits); }

private:
    SlotTable<Collider> slots_{generationMask};
};

} // namespace engine
