/*
 * Buffers named events and passes them in batches to the sinks it owns. customEvent only queues;
 * flush gives the same batch to every sink in the order they were added, and beginFrame lets sinks
 * continue their own deliveries. fromSettings chooses the sinks: the file one in every case, the
 * collector only when its address is accepted.
 */
#include "kits/analytics/AnalyticsService.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UserDirectories.h"
#include "kits/analytics/HttpCollectorSink.h"
#include "kits/analytics/JsonLinesFileSink.h"
#include "kits/analytics/MemorySink.h"

namespace kits::analytics {

AnalyticsService::AnalyticsService() : AnalyticsService(AnalyticsConfig{}) {
    addSink(std::make_unique<MemorySink>());
}

AnalyticsService::AnalyticsService(AnalyticsConfig config) : config_(std::move(config)) {
    // From here on the clock can be called, which lets customEvent use it without a test.
    if (!config_.clock) config_.clock = [] { return std::chrono::system_clock::now(); };
}

AnalyticsService::~AnalyticsService() {
    // Members are destroyed after this body, so the sinks still exist to take the last batch.
    flush();
}

std::unique_ptr<AnalyticsService> AnalyticsService::fromSettings(engine::PlatformServices& platform,
                                                                 AnalyticsConfig config) {
    const engine::Settings& settings = platform.settings();
    auto service = std::make_unique<AnalyticsService>(std::move(config));
    const std::filesystem::path directory =
        settings.dataDirectory.empty()
            ? engine::UserDirectories::dataHome() / engine::UserDirectories::appFolder
            : std::filesystem::path(settings.dataDirectory);
    // Added before the collector is looked at, so both early returns below leave a service that
    // writes to the file.
    service->addSink(std::make_unique<JsonLinesFileSink>(directory));

    const std::string& collector = settings.analyticsCollectorUrl;
    if (collector.empty()) return service;
    if (std::string reason; !HttpCollectorSink::isCollectorAddress(collector, &reason)) {
        // An address with credentials in it is not repeated into the log.
        const bool secret = collector.find('@') != std::string::npos;
        engine::Log::error("analytics collector address " +
                           (secret ? std::string("(not shown)") : "\"" + collector + "\"") +
                           " refused: " + reason + "; events are kept in the file only");
        return service;
    }
    service->addSink(std::make_unique<HttpCollectorSink>(
        platform.web(), platform.app(),
        HttpCollectorConfig{.url = collector, .appIdentifier = settings.packageName}));
    return service;
}

bool AnalyticsService::customEvent(std::string_view name, std::map<std::string, std::string> parameters) {
    if (name.empty()) {
        engine::Log::error("analytics event refused: it has no name");
        return false;
    }
    // Stamped now and not in flush, so the time is that of the report however long the event
    // waits.
    queued_.push_back({std::string(name), std::move(parameters), config_.clock()});
    return true;
}

void AnalyticsService::flush() {
    if (queued_.empty()) return;
    std::vector<AnalyticsEvent> batch;
    // Empties the queue before any sink runs, so an event reported during a write joins the next
    // batch and leaves the one being read unchanged.
    batch.swap(queued_);
    for (const auto& sink : sinks_)
        sink->write(batch);
}

AnalyticsSink& AnalyticsService::addSink(std::unique_ptr<AnalyticsSink> sink) {
    sinks_.push_back(std::move(sink));
    // The reference outlives growth of the vector, which moves the pointers and not the sinks.
    return *sinks_.back();
}

void AnalyticsService::beginFrame(engine::Host& host) {
    const double now = host.time().realTimeAsDouble();
    for (const auto& sink : sinks_)
        sink->update(now);
}

} // namespace kits::analytics
