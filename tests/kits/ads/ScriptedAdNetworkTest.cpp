// The ad network's promises, checked through the scripted network: when events arrive, in which order,
// what a destroyed or replaced ad hears, and what a request is served as.
#include "kits/ads/ScriptedAdNetwork.h"

#include "AdJournal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;
using kits::ads::AdCall;
using kits::ads::AdKind;
using kits::ads::AdNetwork;
using kits::ads::AdPosition;
using kits::ads::AdRequest;
using kits::ads::AdSize;
using kits::ads::BannerView;
using kits::ads::InitializationStatus;
using kits::ads::InterstitialAd;
using kits::ads::RewardedAd;
using kits::ads::ScriptedAdNetwork;
using Lines = std::vector<std::string>;

namespace {

// Marks each frame's update phase in the journal: an event noted before it arrived at the frame's start.
class UpdateMarker : public engine::Behaviour {
public:
    explicit UpdateMarker(adstest::AdJournal& journal) : journal_(journal) {}
    // One line per frame, so the journal also counts frames: two "update" lines mean that two
    // frames ran.
    void update() override { journal_.note("update"); }

private:
    adstest::AdJournal& journal_;
};

// Carries no extras, so nothing in the request itself asks for non-personalised ads.
AdRequest gameRequest() {
    return AdRequest::Builder().addKeyword("game").build();
}

// Time moves only when a test calls frame(). A load's result is either scripted beforehand by ad
// unit id (nextLoadSucceeds, failNextLoad) or given to a waiting load by ad (succeedLoad,
// failLoad). The fire calls queue events in the same way, and the next frame() delivers what is
// queued before the marker writes "update".
class ScriptedAdNetworkTest : public testing::Test {
protected:
    ScriptedAdNetworkTest() {
        // These follow the order of events against the frame; how a full-screen ad suspends the app
        // has tests of its own (AdSuspensionTest).
        network.setSuspendsAppWhileShowing(false);
        host.createObject("marker").addComponent<UpdateMarker>(journal);
        // One frame is run with the marker in place and its line thrown away, so each test starts
        // with an empty journal.
        host.runFrame(testsupport::kFrame);
        journal.take();
    }
    void frame() { host.runFrame(testsupport::kFrame); }

    testsupport::TestHost host;
    // Initialised from host, so it must stay declared after it. The service is registered as
    // AdNetwork, but the reference keeps the concrete type, which the scripting calls need.
    ScriptedAdNetwork& network = host.setService<AdNetwork>(std::make_unique<ScriptedAdNetwork>());
    adstest::AdJournal journal;
};

TEST_F(ScriptedAdNetworkTest, AnInterstitialGoesLoadLoadedShowOpenedClosedEachAtTheNextFrameStart) {
    auto ad = network.createInterstitial("pp-interstitial-1");
    journal.watch(*ad, "interstitial");
    // Scripted before load(), which then finds its result ready; only the delivery waits for the
    // frame.
    network.nextLoadSucceeds("pp-interstitial-1");

    ad->load(gameRequest());
    EXPECT_EQ(journal.take(), Lines{}) << "nothing arrives inside load()";
    EXPECT_TRUE(ad->isLoading());
    EXPECT_FALSE(ad->isLoaded()) << "loaded only once the event is delivered";
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial loaded", "update"}));
    EXPECT_TRUE(ad->isLoaded());

    ad->show();
    EXPECT_EQ(journal.take(), Lines{}) << "nothing arrives inside show()";
    EXPECT_TRUE(ad->isShowing());
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial opened", "update"}));

    // Only queues the event: the journal stays empty until the frame.
    network.fireClosed(*ad);
    EXPECT_EQ(journal.take(), Lines{});
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial closed", "update"}));
    EXPECT_FALSE(ad->isShowing());

    // Showing used up the load, so this call adds no event and only logs a warning. A rewarded ad
    // in the same state reports the failure as an event.
    ad->show();
    frame();
    EXPECT_EQ(journal.take(), (Lines{"update"})) << "each load is shown once";
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "The ad is not ready to be shown."));
}

TEST_F(ScriptedAdNetworkTest, ARewardedAdOpensEarnsItsRewardAndClosesAndCannotBeShownUnloaded) {
    auto ad = network.createRewardedAd("pp-rewarded-1");
    journal.watch(*ad, "rewarded");
    // Shown without ever being loaded: the refusal arrives as an event at the next frame start,
    // not from inside show().
    ad->show();
    frame();
    EXPECT_EQ(journal.take(), (Lines{"rewarded failed to show: The ad is not ready to be shown.", "update"}));

    network.nextLoadSucceeds("pp-rewarded-1");
    ad->load(gameRequest());
    frame();
    ad->show();
    frame();
    // Both events are queued between two frames, so they arrive in the same one, in the order they
    // were fired: the reward before the closing, then a single "update".
    network.fireRewardEarned(*ad, {"coins", 5});
    network.fireClosed(*ad);
    frame();
    EXPECT_EQ(journal.take(), (Lines{"rewarded loaded", "update", "rewarded opening", "update",
                                     "rewarded earned 5 coins", "rewarded closed", "update"}));
}

TEST_F(ScriptedAdNetworkTest, AFailedLoadCarriesTheNetworksMessageForEveryKind) {
    auto banner = network.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
    auto interstitial = network.createInterstitial("i");
    auto rewarded = network.createRewardedAd("r");
    journal.watch(*banner, "banner");
    journal.watch(*interstitial, "interstitial");
    journal.watch(*rewarded, "rewarded");
    // Scripts are kept per ad unit id, so each ad gets its own message whatever the order of the
    // loads.
    network.failNextLoad("b", "No fill");
    network.failNextLoad("i", "Network error");
    rewarded->load(gameRequest()); // no script: waits for the test
    banner->load(gameRequest());
    interstitial->load(gameRequest());
    // Returns true because this load was still waiting for an answer. It was started first but
    // answered last, so its failure comes last in the journal: the order is that of the answers.
    EXPECT_TRUE(network.failLoad(*rewarded, "Request timed out"));

    frame();
    EXPECT_EQ(journal.take(),
              (Lines{"banner failed to load: No fill", "interstitial failed to load: Network error",
                     "rewarded failed to load: Request timed out", "update"}));
    // The casts give the list one element type, the common base, which the loop needs to deduce
    // it.
    for (const kits::ads::Ad* ad :
         {static_cast<kits::ads::Ad*>(banner.get()), static_cast<kits::ads::Ad*>(interstitial.get()),
          static_cast<kits::ads::Ad*>(rewarded.get())}) {
        EXPECT_FALSE(ad->isLoaded());
        EXPECT_FALSE(ad->isLoading());
    }
}

TEST_F(ScriptedAdNetworkTest, EventsCausedByAHandlerWaitForTheNextFrame) {
    auto ad = network.createInterstitial("pp-interstitial-1");
    journal.watch(*ad, "interstitial");
    // show() runs while the loaded event is being delivered. Its opened event must not join that
    // same delivery, or "opened" would come before the first "update".
    ad->onAdLoaded.subscribe([&] { ad->show(); });
    network.nextLoadSucceeds("pp-interstitial-1");
    ad->load(gameRequest());
    frame();
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial loaded", "update", "interstitial opened", "update"}));
}

TEST_F(ScriptedAdNetworkTest, DetachedHandlersAreNeverCalled) {
    auto ad = network.createInterstitial("pp-interstitial-1");
    int kept = 0;
    int detached = 0;
    ad->onAdLoaded.subscribe([&] { ++kept; });
    // The token names this one handler; the other subscriber to the same event must still be
    // called.
    const auto token = ad->onAdLoaded.subscribe([&] { ++detached; });
    network.nextLoadSucceeds("pp-interstitial-1");
    ad->load(gameRequest());
    // Detached after the result was queued and before it is delivered.
    ad->onAdLoaded.unsubscribe(token);
    frame();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(detached, 0);

    ad->onAdClosed.subscribe([&] { ++detached; });
    ad->show();
    // The opened and closed events are both queued when the handlers are cleared, so the next
    // frame delivers them to nobody.
    network.fireClosed(*ad);
    ad->clearHandlers();
    frame();
    EXPECT_EQ(detached, 0);
}

TEST_F(ScriptedAdNetworkTest, AnAdDestroyedOrDroppedWhileItsLoadIsUnderWayHearsNothing) {
    // Three ways for an ad to go away during a load: destroyed with a result queued, released by
    // its owner with a result queued, and destroyed before any result was given.
    auto destroyed = network.createInterstitial("i");
    auto dropped = network.createRewardedAd("r");
    auto waiting = network.createBanner("b", AdSize::smartBanner(), AdPosition::Top);
    journal.watch(*destroyed, "destroyed");
    journal.watch(*dropped, "dropped");
    journal.watch(*waiting, "waiting");
    network.nextLoadSucceeds("i");
    network.nextLoadSucceeds("r");
    destroyed->load(gameRequest());
    dropped->load(gameRequest());
    waiting->load(gameRequest());

    destroyed->destroy();
    // destroy() also removes the handlers, at once and without waiting for a frame.
    EXPECT_EQ(destroyed->onAdLoaded.handlerCount(), 0u);
    dropped.reset();
    waiting->destroy();
    EXPECT_TRUE(network.succeedLoad(*waiting)) << "the network may still answer a destroyed ad's load";
    frame();
    EXPECT_EQ(journal.take(), Lines{"update"});
    EXPECT_FALSE(destroyed->isLoaded());
    // The two destroyed ads still count because the test holds them; only the released one is
    // gone. A live ad here is one whose object exists, not one that can still load.
    EXPECT_EQ(network.liveAds().size(), 2u);

    destroyed->load(gameRequest());
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "load of a destroyed ad ignored"));
}

TEST_F(ScriptedAdNetworkTest, AnAdReplacedFromItsOwnHandlerStopsHearingAtOnce) {
    // How the game rotates interstitials: the closed handler destroys the current one and loads the next.
    std::shared_ptr<InterstitialAd> current = network.createInterstitial("A");
    current->onAdClosed.subscribe([&] {
        // Noted before the replacement, while the name still refers to A.
        journal.note("closed " + current->adUnitId());
        current->destroy();
        current = network.createInterstitial("B");
        current->load(gameRequest());
    });
    // Subscribed second, so its turn comes after the first handler has destroyed the ad, and it
    // must then be skipped although delivery has already begun.
    current->onAdClosed.subscribe([&] { journal.note("second handler of the destroyed ad"); });
    network.nextLoadSucceeds("A");
    current->load(gameRequest());
    frame();
    current->show();
    network.fireClosed(*current);
    frame();

    // The first "update" stands alone because nothing here listens for the loaded event. The
    // second frame delivers the closing to the first handler only.
    EXPECT_EQ(journal.take(), (Lines{"update", "closed A", "update"}));
    EXPECT_EQ(current->adUnitId(), "B");
    ASSERT_EQ(network.requests().size(), 2u);
    EXPECT_EQ(network.requests()[1].adUnitId, "B");
    // The load of B came after the destroy, yet the destroy is the last call: loads are recorded
    // in requests(), not here. The 1 is the id of the first ad made.
    EXPECT_EQ(network.calls().back(), (AdCall{AdCall::Action::Destroy, 1, AdKind::Interstitial, "A"}));
}

TEST_F(ScriptedAdNetworkTest, ANewLoadReplacesOneUnderWay) {
    auto ad = network.createInterstitial("i");
    journal.watch(*ad, "interstitial");
    // Scripts for one id are used in order: the first load takes the failure, the second the
    // success. The second load also discards the queued failure, so only "loaded" is heard.
    network.failNextLoad("i", "No fill");
    network.nextLoadSucceeds("i");
    ad->load(gameRequest());
    ad->load(gameRequest());
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial loaded", "update"}));

    // Both scripts are used up, so these loads wait for the test. The second takes the place of
    // the first, which leaves one pending and lets a single answer settle it.
    ad->load(gameRequest());
    ad->load(gameRequest());
    EXPECT_EQ(network.pendingLoadCount(), 1u);
    network.succeedLoad(*ad);
    frame();
    EXPECT_EQ(journal.take(), (Lines{"interstitial loaded", "update"}));
}

TEST_F(ScriptedAdNetworkTest, ABannerAppearsOnceLoadedUnlessHiddenAndEveryCallIsLogged) {
    auto banner = network.createBanner("pp-banner-1", AdSize::smartBanner(), AdPosition::Top);
    journal.watch(*banner, "banner");
    // Hiding works before there is anything to show: the banner remembers it and stays off the
    // screen when the load completes.
    banner->hide();
    network.nextLoadSucceeds("pp-banner-1");
    banner->load(gameRequest());
    frame();
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isOnScreen()) << "hidden before it loaded, it stays hidden";
    banner->show();
    // No frame is needed: show() and destroy() change what is on screen at once, and only events
    // wait.
    EXPECT_TRUE(banner->isOnScreen());

    network.fireOpened(*banner);
    network.fireLeftApplication(*banner);
    network.fireClosed(*banner);
    frame();
    banner->destroy();
    EXPECT_FALSE(banner->isOnScreen());
    EXPECT_EQ(journal.take(), (Lines{"banner loaded", "update", "banner opened", "banner left application",
                                     "banner closed", "update"}));
    // The id can still be read after destroy().
    const auto id = banner->id();
    // The list has the banner's hide, show and destroy in call order; the load and the fired
    // events are not in it.
    EXPECT_EQ(network.calls(),
              (std::vector<AdCall>{{AdCall::Action::Hide, id, AdKind::Banner, "pp-banner-1"},
                                   {AdCall::Action::Show, id, AdKind::Banner, "pp-banner-1"},
                                   {AdCall::Action::Destroy, id, AdKind::Banner, "pp-banner-1"}}));
}

TEST_F(ScriptedAdNetworkTest, AChildDirectedAppIsServedOnlyNonPersonalisedAds) {
    struct Case {
        bool childDirected;
        bool npa;
        bool personalized;
    };
    // An ad is personalised only when neither the app nor the request rules it out, which leaves
    // the last row alone. The first row matters most: a child-directed app needs no "npa" from the
    // game.
    const Case cases[] = {
        {true, false, false}, {true, true, false}, {false, true, false}, {false, false, true}};
    EXPECT_TRUE(network.childDirected()) << "on by default";
    for (const auto& c : cases) {
        network.setChildDirected(c.childDirected);
        auto builder = AdRequest::Builder().addKeyword("game");
        if (c.npa) builder.addExtra("npa", "1");
        auto ad = network.createRewardedAd("pp-rewarded-1");
        ad->load(builder.build());

        // The record is made inside load(), so no frame is run before reading it.
        const auto& record = network.requests().back();
        EXPECT_EQ(record.personalized, c.personalized) << c.childDirected << c.npa;
        EXPECT_EQ(record.kind, AdKind::Rewarded);
        EXPECT_EQ(record.adUnitId, "pp-rewarded-1");
        EXPECT_EQ(record.keywords, (std::vector<std::string>{"game"}));
        // The extras stay as the game gave them: a child-directed app does not get an "npa" entry
        // added to its record.
        EXPECT_EQ(record.extras.count("npa"), c.npa ? 1u : 0u);
    }
}

TEST_F(ScriptedAdNetworkTest, StartUpCompletesThroughItsCallbackAtTheNextFrameStart) {
    Lines calls;
    network.initialize([&](const InitializationStatus& status) {
        calls.push_back("first " + std::to_string(status.adapters.size()));
    });
    // A second call before completion does not replace the first: both callbacks are kept and
    // later called in order.
    network.initialize([&](const InitializationStatus&) { calls.push_back("second"); });
    EXPECT_TRUE(network.initializationStarted());
    frame();
    EXPECT_TRUE(calls.empty()) << "the scripted network waits for the test";

    InitializationStatus status;
    // One adapter entry, so the first callback reads a size of 1 and notes "first 1", which shows
    // that the status reaches it.
    status.adapters["partner"] = {};
    network.completeInitialization(status);
    EXPECT_TRUE(calls.empty());
    // Completing only queues the result, and the network counts as initialised once that is
    // delivered.
    EXPECT_FALSE(network.isInitialized());
    frame();
    EXPECT_EQ(calls, (Lines{"first 1", "second"}));
    EXPECT_TRUE(network.isInitialized());

    // Even when start-up is long over, the callback is not called from inside initialize() but at
    // the next frame start.
    network.initialize([&](const InitializationStatus&) { calls.push_back("after"); });
    EXPECT_EQ(calls.size(), 2u);
    frame();
    EXPECT_EQ(calls.back(), "after");
}

TEST_F(ScriptedAdNetworkTest, ACompletionScriptedBeforeStartUpIsUsedWhenItStarts) {
    bool done = false;
    // The completion is kept until initialize() is called; a frame passing in between neither uses
    // it up nor starts anything.
    network.completeInitialization();
    frame();
    EXPECT_FALSE(network.isInitialized()) << "nothing starts before initialize()";
    network.initialize([&](const InitializationStatus&) { done = true; });
    EXPECT_FALSE(done);
    frame();
    EXPECT_TRUE(done);
}

// Uses no fixture because host, and the network with it, must be gone while the ad is still held;
// the inner block ends their life.
TEST(AdNetworkLifetimeTest, AnAdThatOutlivesItsNetworkOnlyLogsItsCalls) {
    std::shared_ptr<BannerView> survivor;
    {
        testsupport::TestHost host;
        auto& network = host.setService<AdNetwork>(std::make_unique<ScriptedAdNetwork>());
        survivor = network.createBanner("pp-banner-1", AdSize::smartBanner(), AdPosition::Top);
        network.nextLoadSucceeds("pp-banner-1");
        // The success is still queued when the network goes away, so it is never delivered.
        survivor->load(gameRequest());
    }
    int heard = 0;
    survivor->onAdLoaded.subscribe([&] { ++heard; });
    survivor->load(gameRequest());
    survivor->show();
    survivor->hide();
    survivor->destroy();
    EXPECT_EQ(heard, 0);
    // destroy() still marks the ad itself, even with no network left to tell.
    EXPECT_TRUE(survivor->isDestroyed());
    // One line for each of load, show, hide and destroy; subscribing logs nothing.
    EXPECT_EQ(Log::count("the ad network that made it is gone"), 4u);
}

} // namespace
