#include "engine/core/Ref.h"

namespace engine {
namespace detail {

std::uint32_t HandleTable::acquire(void* target, std::uint32_t& generationOut) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    generationOut = slots_[index].generation;
    return index;
}

void HandleTable::release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.target = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
}

} // namespace detail

Handled::Handled() { index_ = detail::HandleTable::instance().acquire(this, generation_); }

Handled::~Handled() { releaseHandle(); }

void Handled::releaseHandle() {
    if (generation_ == 0) return;
    detail::HandleTable::instance().release(index_);
    generation_ = 0;
}

} // namespace engine
