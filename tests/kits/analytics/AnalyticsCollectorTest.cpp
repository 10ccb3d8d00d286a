// The collector sink against a real HTTP server on 127.0.0.1: delivery, offline queueing, retries after
// failures, the bounded queue, and batches that go out in order.
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/HttpCollectorSink.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using engine::Log;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::PlatformServices;
using engine::Settings;
using kits::analytics::AnalyticsConfig;
using kits::analytics::AnalyticsService;
using kits::analytics::HttpCollectorConfig;
using kits::analytics::HttpCollectorSink;
using testsupport::LocalHttpServer;
using testsupport::TestHost;

namespace {

// Knobs a test may change; the address and the app are the fixture's.
struct Tuning {
    // Each test names just the value it cares about, as in {.queueCapacity = 3}, and the rest keep
    // these defaults.
    std::size_t queueCapacity = 1000;
    std::size_t maxEventsPerPost = 100;
    double retrySeconds = 5.0;
};

// Connects the analytics service to a collector sink that posts to a local server run by the test.
// The server's handler runs on another thread, so the received bodies are guarded by a mutex and
// the status it answers with is atomic. The game side moves only when frames run, which is why
// tests wait with runUntil() and not by sleeping. Call addCollector() before anything that uses
// the collector pointer.
class AnalyticsCollectorTest : public testing::Test {
protected:
    AnalyticsCollectorTest() {
        server.post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            response.status = answer.load();
            // Bodies are kept only for accepted posts, so postCount() and receivedValues() leave
            // out the tries that were answered with an error.
            if (response.status != 200) return;
            std::lock_guard lock(mutex);
            bodies.push_back(nlohmann::json::parse(request.body));
        });
        server.start();

        Settings settings;
        settings.web.connectTimeoutSeconds = 2;
        settings.web.totalTimeoutSeconds = 5;
        settings.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        platform = &host.setService<PlatformServices>(std::make_unique<PlatformServices>(settings));
        analytics = &host.setService<AnalyticsService>(std::make_unique<AnalyticsService>(AnalyticsConfig{}));
    }

    HttpCollectorSink& addCollector(Tuning tuning = {}) {
        HttpCollectorConfig config;
        config.queueCapacity = tuning.queueCapacity;
        config.maxEventsPerPost = tuning.maxEventsPerPost;
        config.retrySeconds = tuning.retrySeconds;
        config.url = server.url("/events");
        config.appIdentifier = "com.pocketpilots.game";
        auto sink = std::make_unique<HttpCollectorSink>(platform->web(), platform->app(), config);
        // The pointer is taken before the sink is moved into the service, which owns it from then
        // on.
        collector = sink.get();
        analytics->addSink(std::move(sink));
        return *collector;
    }

    void report(const std::string& name, const std::string& key, const std::string& value) {
        analytics->customEvent(name, {{key, value}});
        // Flushing after each event hands it to the sinks at once, so tests need not wait for the
        // service to do so.
        analytics->flush();
    }

    // Frames of the game's length, with a little real time between them for the server to answer.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        // The limit is real time because the server answers in real time, whatever the host's
        // clock says. Running out gives false, which the calling test can assert on.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host.runFrame(testsupport::kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames until the sink has nothing left in the air.
    bool settle() {
        return runUntil([&] { return !collector->sending(); });
    }

    std::vector<std::string> receivedValues(const std::string& key) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        // Flattens the posts in the order they arrived, so the result shows the order across posts
        // as well as within one. An event without the key appears as "?".
        for (const auto& body : bodies)
            for (const auto& event : body["events"])
                out.push_back(event["parameters"].value(key, "?"));
        return out;
    }
    std::size_t postCount() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }
    void goOffline() { platform->app().setForcedReachability(NetworkReachability::NotReachable); }
    void goOnline() {
        platform->app().setForcedReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    }

    LocalHttpServer server;
    std::mutex mutex;
    std::vector<nlohmann::json> bodies;
    std::atomic<int> answer{200};
    TestHost host;
    PlatformServices* platform = nullptr;
    AnalyticsService* analytics = nullptr;
    HttpCollectorSink* collector = nullptr;
};

TEST_F(AnalyticsCollectorTest, AFlushPostsTheEventsAsJsonToTheCollector) {
    addCollector();
    report("GamePlay", "LevelCompleted", "12");
    ASSERT_TRUE(runUntil([&] { return postCount() == 1; }));
    // The server stores the body before the sink has seen the answer. Without this wait the
    // pending count below could still be 1.
    ASSERT_TRUE(settle());

    std::lock_guard lock(mutex);
    const auto& body = bodies[0];
    EXPECT_EQ(body["app"], "com.pocketpilots.game");
    ASSERT_EQ(body["events"].size(), 1u);
    EXPECT_EQ(body["events"][0]["name"], "GamePlay");
    EXPECT_EQ(body["events"][0]["parameters"], (nlohmann::json{{"LevelCompleted", "12"}}));
    EXPECT_TRUE(body["events"][0]["timestamp"].is_string());
    EXPECT_EQ(collector->pendingCount(), 0u);
}

TEST_F(AnalyticsCollectorTest, OfflineEventsStayQueuedAndGoOutInOrderOnceOnline) {
    addCollector({.retrySeconds = 0.5});
    goOffline();
    report("GamePlay", "LevelCompleted", "1");
    report("GamePlay", "LevelCompleted", "2");
    // Two seconds cover several retry intervals of 0.5, so the sink has had chances to send and
    // must have kept both events.
    host.advanceSeconds(2);
    EXPECT_EQ(postCount(), 0u);
    EXPECT_EQ(collector->pendingCount(), 2u);

    goOnline();
    // No new flush: a later frame retries by itself.
    ASSERT_TRUE(runUntil([&] { return collector->pendingCount() == 0; }));
    EXPECT_EQ(receivedValues("LevelCompleted"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(AnalyticsCollectorTest, AFailedPostKeepsTheEventsAndALaterTryDeliversThemOnce) {
    addCollector({.retrySeconds = 0.5});
    answer = 503;
    report("MainMenu", "Rateus", "None");
    // Waits for the warning because a refused post leaves nothing in bodies to wait for.
    ASSERT_TRUE(
        runUntil([&] { return Log::contains(LogLevel::Warning, "analytics collector: delivery failed"); }));
    EXPECT_EQ(collector->pendingCount(), 1u);

    answer = 200;
    ASSERT_TRUE(runUntil([&] { return collector->pendingCount() == 0; }));
    // Gives a second delivery of the same event time to happen; the single value below then shows
    // that it was sent once.
    host.advanceSeconds(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(receivedValues("Rateus"), (std::vector<std::string>{"None"}));
}

TEST_F(AnalyticsCollectorTest, AnEventTheCollectorRejectsForGoodDoesNotHoldUpTheOthers) {
    addCollector({.retrySeconds = 0.5});
    answer = 400;
    report("GamePlay", "LevelCompleted", "bad");
    // A 400 empties the queue without delivery, whereas the 503 in the test before keeps the event
    // for another try.
    ASSERT_TRUE(runUntil([&] { return collector->pendingCount() == 0; }));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "analytics collector refused 1 events"));

    answer = 200;
    report("GamePlay", "LevelCompleted", "good");
    ASSERT_TRUE(runUntil([&] { return postCount() == 1; }));
    EXPECT_EQ(receivedValues("LevelCompleted"), (std::vector<std::string>{"good"}));
}

TEST_F(AnalyticsCollectorTest, AFullQueueDropsTheOldestWithAWarning) {
    addCollector({.queueCapacity = 3});
    goOffline();
    for (int level = 1; level <= 5; ++level)
        report("GamePlay", "LevelCompleted", std::to_string(level));
    // Of levels 1 to 5, the queue of three keeps 3, 4 and 5, and the two oldest are dropped with
    // one warning each.
    EXPECT_EQ(collector->pendingCount(), 3u);
    EXPECT_EQ(collector->droppedCount(), 2u);
    EXPECT_EQ(Log::count("analytics collector: queue full"), 2u);

    goOnline();
    // The queue is still full when this event comes in, so 3 is pushed out and 4, 5 and 6 are what
    // the server receives.
    report("GamePlay", "LevelCompleted", "6");
    ASSERT_TRUE(runUntil([&] { return collector->pendingCount() == 0; }));
    EXPECT_EQ(receivedValues("LevelCompleted"), (std::vector<std::string>{"4", "5", "6"}));
}

TEST_F(AnalyticsCollectorTest, ALongBacklogGoesOutInSeveralPostsInOrder) {
    addCollector({.maxEventsPerPost = 2});
    goOffline();
    for (int level = 1; level <= 5; ++level)
        report("GamePlay", "LevelCompleted", std::to_string(level));
    goOnline();
    report("GamePlay", "LevelCompleted", "6");
    ASSERT_TRUE(runUntil([&] { return collector->pendingCount() == 0; }));
    // Six events at two per post make three posts.
    EXPECT_EQ(postCount(), 3u);
    EXPECT_EQ(receivedValues("LevelCompleted"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(AnalyticsCollectorTest, ASinkMadeWithARefusedAddressSendsNothing) {
    HttpCollectorConfig config;
    // The port number becomes the first label of a host name here and is not used as a port, so
    // the address does not point at the local server.
    config.url = "http://" + std::to_string(server.port()) + ".collector.example/events";
    auto& refused = static_cast<HttpCollectorSink&>(
        analytics->addSink(std::make_unique<HttpCollectorSink>(platform->web(), platform->app(), config)));
    EXPECT_FALSE(refused.usable());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "analytics collector: address refused"));
    report("GamePlay", "LevelCompleted", "1");
    EXPECT_FALSE(refused.sending());
    // A refused sink does not queue events either, so they cannot pile up for an address that will
    // not be used.
    EXPECT_EQ(refused.pendingCount(), 0u);
}

} // namespace
