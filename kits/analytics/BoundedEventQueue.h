// Events waiting for delivery, oldest first, with a cap: past it the oldest go, with one logged warning
// per push that dropped any, so a sink that stays unreachable cannot grow without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kits/analytics/AnalyticsEvent.h"

namespace kits::analytics {

class BoundedEventQueue {
public:
    struct Entry {
        // Rises by one per pushed event, so a delivery can say which events it covered even if older
        // ones were dropped while it was under way.
        std::uint64_t sequence;
        AnalyticsEvent event;
    };

    // `owner` names the sink in the warning.
    BoundedEventQueue(std::string owner, std::size_t capacity);

    // Returns how many of the oldest events were dropped to make room.
    std::size_t push(const std::vector<AnalyticsEvent>& events);
    // Removes every event up to and including `sequence`.
    void removeThrough(std::uint64_t sequence);
    void clear() { entries_.clear(); }

    const std::deque<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t droppedCount() const { return dropped_; }

private:
    std::string owner_;
    std::size_t capacity_;
    std::deque<Entry> entries_;
    std::uint64_t nextSequence_ = 1;
    std::size_t dropped_ = 0;
};

} // namespace kits::analytics
