// The service: events wait for the flush, every sink gets the same batch, and the desktop set is built
// from the platform's settings.
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/HttpCollectorSink.h"
#include "kits/analytics/JsonLinesFileSink.h"
#include "kits/analytics/MemorySink.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;
using engine::PlatformServices;
using engine::Settings;
using kits::analytics::AnalyticsConfig;
using kits::analytics::AnalyticsEvent;
using kits::analytics::AnalyticsService;
using kits::analytics::HttpCollectorSink;
using kits::analytics::JsonLinesFileSink;
using kits::analytics::MemorySink;
using platformtest::TempDirectory;
using testsupport::TestHost;

namespace {

std::vector<std::string> names(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const auto& event : events)
        out.push_back(event.name);
    return out;
}

TEST(AnalyticsServiceTest, EventsReachEverySinkOnlyAtTheFlushInTheOrderReported) {
    TestHost host;
    auto& service = host.setService<AnalyticsService>(std::make_unique<AnalyticsService>(AnalyticsConfig{}));
    auto& first = static_cast<MemorySink&>(service.addSink(std::make_unique<MemorySink>()));
    auto& second = static_cast<MemorySink&>(service.addSink(std::make_unique<MemorySink>()));

    service.customEvent("MainMenu", {{"PlayButtonClicked", "None"}});
    service.customEvent("LevelsSelection", {{"LevelsSelected", "None"}});
    host.advanceFrames(3);
    EXPECT_TRUE(first.events().empty()) << "frames alone do not flush";
    EXPECT_EQ(service.queuedCount(), 2u);

    service.flush();
    for (const MemorySink* sink : {&first, &second}) {
        EXPECT_EQ(names(sink->events()), (std::vector<std::string>{"MainMenu", "LevelsSelection"}));
        EXPECT_EQ(sink->writeCount(), 1u);
    }
    EXPECT_EQ(first.events()[0].parameters,
              (std::map<std::string, std::string>{{"PlayButtonClicked", "None"}}));
    EXPECT_EQ(service.queuedCount(), 0u);
}

TEST(AnalyticsServiceTest, AnEventWithoutANameIsRefusedWithALoggedError) {
    TestHost host;
    auto& service = host.service<AnalyticsService>();
    EXPECT_FALSE(service.customEvent("", {{"LevelCompleted", "1"}}));
    service.flush();
    EXPECT_TRUE(service.findSink<MemorySink>()->events().empty());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "analytics event refused"));
}

TEST(AnalyticsServiceTest, ADefaultServiceKeepsEventsInMemoryAndInitialisesOnStartup) {
    TestHost host;
    auto& service = host.service<AnalyticsService>();
    EXPECT_TRUE(service.initializeOnStartup());
    ASSERT_EQ(service.sinks().size(), 1u);
    service.customEvent("GamePlay", {{"Interstitial", "None"}});
    service.flush();
    EXPECT_EQ(service.findSink<MemorySink>()->events().size(), 1u);
}

struct SettingsCase {
    const char* collector;
    bool expectCollector;
    bool expectError;
};

TEST(AnalyticsServiceTest, TheDesktopSetFollowsTheSettings) {
    const SettingsCase cases[] = {
        {"", false, false},
        {"https://collector.example/events", true, false},
        {"HTTPS://collector.example:8443/events?app=pp", true, false},
        {"http://127.0.0.1:9/events", true, false},
        {"http://localhost/events", true, false},
        {"http://[::1]:8080/events", true, false},
        {"http://collector.example/events", false, true},
        {"http://127.0.0.1.collector.example/events", false, true},
        {"https://user:secret@collector.example/events", false, true},
        {"http://127.0.0.1@collector.example/events", false, true},
        {"ftp://collector.example/events", false, true},
        {"collector.example/events", false, true},
        {"https:///events", false, true},
    };
    Log::setEcho(false);
    for (const auto& c : cases) {
        Log::clear();
        TempDirectory folder;
        Settings settings;
        settings.dataDirectory = folder.path().string();
        settings.analyticsCollectorUrl = c.collector;
        PlatformServices platform(settings);
        auto service = AnalyticsService::fromSettings(platform);

        auto* file = service->findSink<JsonLinesFileSink>();
        ASSERT_NE(file, nullptr) << c.collector;
        EXPECT_EQ(file->file(), folder.path() / "analytics.jsonl");
        auto* collector = service->findSink<HttpCollectorSink>();
        EXPECT_EQ(collector != nullptr, c.expectCollector) << c.collector;
        if (collector) {
            EXPECT_EQ(collector->config().url, c.collector);
            EXPECT_EQ(collector->config().appIdentifier, settings.packageName);
        }
        EXPECT_EQ(Log::contains(LogLevel::Error, "analytics collector address"), c.expectError)
            << c.collector;
    }
}

} // namespace
