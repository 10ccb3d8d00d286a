// Sends flushed analytics events to a collector as JSON over HTTP(S) through the engine's web client.
// While the machine is offline, or after a failed POST, events stay queued (bounded, oldest dropped) and
// go out on a later flush or frame, in the order they were reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kits/analytics/AnalyticsSink.h"
#include "kits/analytics/BoundedEventQueue.h"

namespace engine {
class AppServices;
class WebClient;
class WebRequest;
} // namespace engine

namespace kits::analytics {

struct HttpCollectorConfig {
    // http:// or https:// address the batches are POSTed to.
    std::string url;
    // Sent with every batch, so one collector can serve several apps.
    std::string appIdentifier;
    std::size_t queueCapacity = 1000;
    // Longer backlogs go out in several POSTs, one after the other.
    std::size_t maxEventsPerPost = 100;
    // Real seconds between automatic tries after a failed POST or while offline; a flush always tries.
    double retrySeconds = 5.0;
};

class HttpCollectorSink : public AnalyticsSink {
public:
    // Both services must outlive the sink (the host owns them for its whole life). An address that
    // isCollectorAddress refuses is logged once, and the sink then sends nothing.
    HttpCollectorSink(engine::WebClient& web, const engine::AppServices& app, HttpCollectorConfig config);
    ~HttpCollectorSink() override;

    // What the player does in the game goes out over https only; plain http is for a collector on this
    // machine (loopback). Addresses carrying a user name or password are refused: they would end up in logs.
    static bool isCollectorAddress(std::string_view url, std::string* reason = nullptr);

    std::string_view name() const override { return "collector"; }
    void write(const std::vector<AnalyticsEvent>& events) override;
    void update(double realSeconds) override;
    std::size_t pendingCount() const override { return queue_.size(); }

    bool sending() const { return inFlight_ != nullptr; }
    bool usable() const { return usable_; }
    std::size_t droppedCount() const { return queue_.droppedCount(); }
    const HttpCollectorConfig& config() const { return config_; }

private:
    void collectFinished();
    void trySend();
    bool online() const;

    engine::WebClient& web_;
    const engine::AppServices& app_;
    HttpCollectorConfig config_;
    BoundedEventQueue queue_;
    std::shared_ptr<engine::WebRequest> inFlight_;
    std::uint64_t inFlightThrough_ = 0;
    std::size_t inFlightCount_ = 0;
    double now_ = 0;
    double nextAttempt_ = 0;
    bool offlineReported_ = false;
    bool usable_ = true;
};

} // namespace kits::analytics
