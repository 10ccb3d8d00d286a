// Keeps flushed analytics events in memory, for tests and for hosts that must not write anywhere.
#pragma once

#include <cstddef>
#include <vector>

#include "kits/analytics/AnalyticsSink.h"

namespace kits::analytics {

class MemorySink : public AnalyticsSink {
public:
    std::string_view name() const override { return "memory"; }
    void write(const std::vector<AnalyticsEvent>& events) override {
        events_.insert(events_.end(), events.begin(), events.end());
        ++writeCount_;
    }

    // Every event written so far, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // How many flushes brought events.
    std::size_t writeCount() const { return writeCount_; }
    void clear() {
        events_.clear();
        writeCount_ = 0;
    }

private:
    std::vector<AnalyticsEvent> events_;
    std::size_t writeCount_ = 0;
};

} // namespace kits::analytics
