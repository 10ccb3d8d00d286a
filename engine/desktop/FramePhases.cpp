/*
 * Charges the time between two GL finishes to the phase named at the second one.
 */
#include "engine/desktop/FramePhases.h"

namespace engine {

void FramePhases::start() {
    if (!enabled_) return;
    ms_.fill(0);
    gl_.Finish();
    last_ = std::chrono::steady_clock::now();
}

void FramePhases::lap(FramePhase phase) {
    if (!enabled_) return;
    gl_.Finish();
    const auto now = std::chrono::steady_clock::now();
    // Adds up, so laps of 2 and 3 ms for one phase total 5.
    ms_[static_cast<int>(phase)] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

} // namespace engine
