// Compact ids for registered colliders: an index into a slot table plus a generation, so an id
// kept in a contact record after its collider left reads as gone instead of naming a newcomer.
// Ids are handed out in registration order from a fresh table per physics service, which keeps
// contact order (sorted by id) the same from run to run. Physics internals.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class ColliderSlots {
public:
    static constexpr std::uint32_t indexBits = 20;
    static constexpr std::uint32_t indexMask = (1u << indexBits) - 1;

    std::uint32_t acquire(Collider& collider) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].collider = &collider;
        return (slots_[index].generation << indexBits) | index;
    }
    void release(std::uint32_t id) {
        Slot& s = slots_[id & indexMask];
        s.collider = nullptr;
        // Generations wrap within their 12 bits but never reach 0, so 0 stays "no collider".
        s.generation = (s.generation + 1) & (0xfffu);
        if (s.generation == 0) s.generation = 1;
        free_.push_back(id & indexMask);
    }
    Collider* get(std::uint32_t id) const {
        const std::uint32_t index = id & indexMask;
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return (s.generation == (id >> indexBits)) ? s.collider : nullptr;
    }

private:
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace engine
