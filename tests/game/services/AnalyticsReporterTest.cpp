// Every report of the game: the event name, its one parameter and whether a log line comes first.
#include <gtest/gtest.h>

#include <functional>

#include "game/progress/_PlayerPrefs.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ReportEvents.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/MemorySink.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

// Runs each report of the game through the analytics service and reads the result back from an
// in-memory sink. A row pairs a call with the event, key and value it should produce and with
// whether a startup line is logged before it. The table runs once for each startup setting, on one
// shared reporter, so rows that depend on the clicked level rely on the rows before them.
struct Report {
    const char* what;
    std::function<void(ReportEvents&)> make;
    const char* event;
    const char* key;
    const char* value;
    // In this table the rows for the main menu are the ones that log no startup line.
    bool logsStartupLine;
};

TEST(AnalyticsReporterTest, EachReportIsOneFlushedEventWithOneParameter) {
    using S = analyticsScenes;
    using E = analyticsGameEvents;
    // The order of the rows matters. Pause comes before a level is clicked and reports 0; the
    // click then stores 7, which resume, gameplay start and game quit report later. The failed and
    // completed rows take the saved current level, 4, instead.
    const std::vector<Report> reports = {
        {"play", [](ReportEvents&) { AnalyticsReporter::EventReport(S::MainMenu, E::PlayButtonClicked); }, "MainMenu",
         "PlayButtonClicked", "None", false},
        {"level won", [](ReportEvents&) { AnalyticsReporter::EventReport(S::GamePlay, E::LevelCompleted, "12"); },
         "GamePlay", "LevelCompleted", "12", true},
        {"interstitial", [](ReportEvents&) { AnalyticsReporter::EventReportAds(S::GamePlay, analyticsAdsEvents::Interstitial); },
         "GamePlay", "Interstitial", "None", true},
        {"menu quit", [](ReportEvents&) { AnalyticsReporter::EventReport(S::MainMenu, E::QuitedGame); }, "MainMenu",
         "QuitedGame", "None", false},
        {"pause, levelNo never set", [](ReportEvents& r) { r.PauseClicked(); }, "GamePlay", "PauseClicked", "0", true},
        {"level clicked", [](ReportEvents& r) { r.LevelClicked(7); }, "LevelsSelection", "LevelsSelected", "7", true},
        {"resume after a click", [](ReportEvents& r) { r.ResumeClicked(); }, "GamePlay", "ResumedFromPause", "7", true},
        {"play clicked", [](ReportEvents& r) { r.PlayClicked(); }, "MainMenu", "PlayButtonClicked", "None", false},
        {"failed by timeover", [](ReportEvents& r) { r.LevelFailedTimeover(); }, "GamePlay", "LevelFailed",
         "4 Timeover", true},
        {"completed, current level", [](ReportEvents& r) { r.LevelComleted(); }, "GamePlay", "LevelCompleted", "4", true},
        {"gameplay started", [](ReportEvents& r) { r.GameplayStarted(); }, "GamePlay", "GamePlayStartWithLevel", "7",
         true},
        {"game quit", [](ReportEvents& r) { r.GameQuited(); }, "GamePlay", "QuitedGame", "7", true},
    };
    testsupport::TestHost host;
    // Differs from the clicked level 7, so a value taken from the wrong source shows up.
    _PlayerPrefs::SetCurrentLevelNumber(4);
    auto& analytics = host.service<kits::analytics::AnalyticsService>();
    auto* sink = analytics.findSink<kits::analytics::MemorySink>();
    ASSERT_NE(sink, nullptr);
    auto& reporter = host.createObject("reports").addComponent<ReportEvents>();
    for (bool onStartup : {true, false}) {
        analytics.setInitializeOnStartup(onStartup);
        // The first pass leaves 7 here, and the pause row of the second pass expects 0.
        reporter.levelNo = 0;
        for (const Report& r : reports) {
            // Sink and log are emptied per report, so the counts and the first log entry below
            // belong to this report alone.
            sink->clear();
            Log::clear();
            r.make(reporter);
            // Stops the test on a wrong count, because the first event is read next.
            ASSERT_EQ(sink->events().size(), 1u) << r.what;
            EXPECT_EQ(sink->writeCount(), 1u) << r.what << ": flushed at once";
            const auto& e = sink->events()[0];
            EXPECT_EQ(e.name, r.event) << r.what;
            // Compares the whole map, so an additional parameter fails as well as a wrong one.
            EXPECT_EQ(e.parameters, (std::map<std::string, std::string>{{r.key, r.value}})) << r.what;
            const char* line = onStartup ? "Initialize on Startup" : "Not Initialize on Startup";
            // Looks at the first entry because the line has to come before anything else the
            // report logs.
            bool logged = !Log::entries().empty() && Log::entries().front().text == line;
            EXPECT_EQ(logged, r.logsStartupLine) << r.what;
            if (!r.logsStartupLine) {
                EXPECT_FALSE(Log::contains("Initialize on Startup")) << r.what;
            }
        }
    }
}

} // namespace
