// A generational slot table: a place for each live target, named by its index and the slot's
// generation at the time. Releasing a slot bumps its generation, so a name kept after its target
// left reads as gone instead of naming whoever takes the slot next. Freed slots are reused last
// freed first, and a fresh table hands out indexes 0, 1, 2… in order, which keeps whatever is
// sorted by index the same from run to run. Generation 0 is never issued: it means "nothing".
// Used by Ref (every object and component of the process) and by the physics collider ids.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

template <class T> class SlotTable {
public:
    struct Key {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    // Generations count up to `generationMask` and then start again at 1 (a table that packs the
    // generation into fewer bits gives the mask of those bits).
    explicit SlotTable(std::uint32_t generationMask = ~std::uint32_t{0}) : generationMask_(generationMask) {}

    Key acquire(T* target) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].target = target;
        return {index, slots_[index].generation};
    }
    // Ends every key of the slot. The index must be one acquire handed out and not released since.
    void release(std::uint32_t index) {
        Slot& slot = slots_[index];
        slot.target = nullptr;
        slot.generation = (slot.generation + 1) & generationMask_;
        if (slot.generation == 0) slot.generation = 1;
        free_.push_back(index);
    }
    bool alive(std::uint32_t index, std::uint32_t generation) const {
        return generation != 0 && index < slots_.size() && slots_[index].generation == generation;
    }
    // The target, or null once the key's slot was released (or for a key this table never issued).
    T* get(std::uint32_t index, std::uint32_t generation) const {
        return alive(index, generation) ? slots_[index].target : nullptr;
    }

private:
    struct Slot {
        T* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t generationMask_;
};

} // namespace engine
