/*
 * Keeps the newest events up to a cap, numbered in push order, so sequences rise from front to
 * back.
 */
#include "kits/analytics/BoundedEventQueue.h"

#include "engine/core/Log.h"

namespace kits::analytics {

// At least 1: with 0, push would pop from an empty deque.
BoundedEventQueue::BoundedEventQueue(std::string owner, std::size_t capacity)
    : owner_(std::move(owner)), capacity_(capacity < 1 ? 1 : capacity) {}

// With capacity 3 and a, b queued, pushing c, d, e drops a and b, names a in the warning and
// returns 2.
std::size_t BoundedEventQueue::push(const std::vector<AnalyticsEvent>& events) {
    std::size_t droppedNow = 0;
    std::string oldestDropped;
    for (const AnalyticsEvent& event : events) {
        if (entries_.size() >= capacity_) {
            if (droppedNow == 0) oldestDropped = entries_.front().event.name;
            entries_.pop_front();
            ++droppedNow;
        }
        entries_.push_back({nextSequence_++, event});
    }
    if (droppedNow > 0) {
        dropped_ += droppedNow;
        engine::Log::warning("analytics " + owner_ + ": queue full (" + std::to_string(capacity_) +
                             " events); dropped the " + std::to_string(droppedNow) + " oldest, from \"" +
                             oldestDropped + "\"");
    }
    return droppedNow;
}

// Goes by number, not count: if 1 to 5 were sent and 1, 2 have since been dropped, only 3 to 5 go.
void BoundedEventQueue::removeThrough(std::uint64_t sequence) {
    while (!entries_.empty() && entries_.front().sequence <= sequence)
        entries_.pop_front();
}

} // namespace kits::analytics
