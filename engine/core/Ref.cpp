/*
 * Claims a handle slot for a target's lifetime.
 */
#include "engine/core/Ref.h"

namespace engine {

Handled::Handled() { index_ = detail::HandleTable::instance().acquire(this, generation_); }

Handled::~Handled() { releaseHandle(); }

void Handled::releaseHandle() {
    // Generation 0 means already released, so the slot is freed once.
    if (generation_ == 0) return;
    detail::HandleTable::instance().release(index_);
    generation_ = 0;
}

} // namespace engine
