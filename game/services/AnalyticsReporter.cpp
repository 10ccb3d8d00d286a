/*
 * Gives the public report calls one common path: enum values become names, Send packs them into an
 * event, and the analytics service found through the host delivers it. The overloads differ in the
 * value they send and in whether they log the start-up setting first.
 */
#include "game/services/AnalyticsReporter.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "kits/analytics/AnalyticsService.h"

namespace {
kits::analytics::AnalyticsService& service() {
    return engine::Host::get().service<kits::analytics::AnalyticsService>();
}
} // namespace

void AnalyticsReporter::LogStartupSetting() {
    engine::Log::info(service().initializeOnStartup() ? "Initialize on Startup" : "Not Initialize on Startup");
}

// The scene is the event's name and the key names its single parameter, so the same key under two
// scenes stays two separate events.
void AnalyticsReporter::Send(std::string_view scene, std::string_view key, const std::string& value) {
    std::map<std::string, std::string> parameters;
    parameters.emplace(std::string(key), value);
    auto& analytics = service();
    analytics.customEvent(scene, std::move(parameters));
    // Flushing after each event asks the service to send now instead of leaving the event in its
    // queue.
    analytics.flush();
}

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                                    const std::string& parametersRequired) {
    LogStartupSetting();
    Send(NameOf(scene), NameOf(eventType), parametersRequired);
}

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType) {
    Send(NameOf(scene), NameOf(eventType), "None");
}

void AnalyticsReporter::EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType) {
    LogStartupSetting();
    Send(NameOf(scene), NameOf(eventType), "None");
}
