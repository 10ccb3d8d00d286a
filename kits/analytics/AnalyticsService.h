// The analytics service of the host: the game reports named custom events with text parameters and
// flushes them; every flush hands the events to each sink (file, collector, memory). Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HostService.h"
#include "kits/analytics/AnalyticsEvent.h"
#include "kits/analytics/AnalyticsSink.h"

namespace engine {
class PlatformServices;
} // namespace engine

namespace kits::analytics {

struct AnalyticsConfig {
    // Read by the game; the service itself collects either way.
    bool initializeOnStartup = true;
    // The wall clock events are stamped with; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
};

class AnalyticsService : public engine::HostService {
public:
    // Events go to memory only (a MemorySink): what tests and a host without settings get.
    AnalyticsService();
    // No sink yet; add them with addSink.
    explicit AnalyticsService(AnalyticsConfig config);
    // Flushes what is still pending, so nothing reported is lost at shutdown.
    ~AnalyticsService() override;

    // The desktop set from the platform's settings: the JSON-lines file in the data directory, and the
    // collector when an address is set. The platform services must outlive the service (install this after
    // them: the host removes services in the reverse order).
    static std::unique_ptr<AnalyticsService> fromSettings(engine::PlatformServices& platform,
                                                          AnalyticsConfig config = {});

    bool initializeOnStartup() const { return config_.initializeOnStartup; }
    void setInitializeOnStartup(bool on) { config_.initializeOnStartup = on; }

    // Queues one event stamped with the clock; nothing leaves before flush(). An empty name is refused
    // with a logged error (false).
    bool customEvent(std::string_view name, std::map<std::string, std::string> parameters = {});
    // Hands the queued events to every sink at once, in the order they were reported.
    void flush();
    std::size_t queuedCount() const { return queued_.size(); }

    AnalyticsSink& addSink(std::unique_ptr<AnalyticsSink> sink);
    const std::vector<std::unique_ptr<AnalyticsSink>>& sinks() const { return sinks_; }
    template <class T> T* findSink() const {
        for (const auto& sink : sinks_)
            if (auto* found = dynamic_cast<T*>(sink.get())) return found;
        return nullptr;
    }

    // Step 1 of the frame: sinks collect finished deliveries and retry pending ones.
    void beginFrame(engine::Host& host) override;

private:
    AnalyticsConfig config_;
    std::vector<AnalyticsEvent> queued_;
    std::vector<std::unique_ptr<AnalyticsSink>> sinks_;
};

} // namespace kits::analytics
