// Where flushed analytics events go: a file, a collector over HTTP, memory. The service hands every sink
// the same events; a sink that cannot deliver them now keeps them and tries again itself.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "kits/analytics/AnalyticsEvent.h"

namespace kits::analytics {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    // Names the sink in log lines.
    virtual std::string_view name() const = 0;
    // On every flush, with the events reported since the previous one, oldest first (never empty).
    virtual void write(const std::vector<AnalyticsEvent>& events) = 0;
    // Once a frame, from the service's beginFrame, with the host's real seconds since start: the moment to
    // collect finished deliveries and retry pending ones. Never called from inside write.
    virtual void update(double /*realSeconds*/) {}
    // Events accepted by write and not yet delivered.
    virtual std::size_t pendingCount() const { return 0; }
};

} // namespace kits::analytics
