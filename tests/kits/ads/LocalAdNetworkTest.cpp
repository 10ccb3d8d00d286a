// The desktop build's own network: start-up, loads that take a moment of real time online and fail with
// a message offline.
#include "kits/ads/LocalAdNetwork.h"

#include "AdJournal.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

using engine::NetworkReachability;
using engine::PlatformServices;
using kits::ads::AdNetwork;
using kits::ads::AdRequest;
using kits::ads::InitializationStatus;
using kits::ads::LocalAdNetwork;
using kits::ads::LocalAdNetworkConfig;
using Lines = std::vector<std::string>;

namespace {

// Runs the local network on a test host whose clock moves only when a test advances it, so delays
// can be checked without waiting. The fixture installs the platform services first, because the
// network is built from their application object, and it forces the reachability so that the real
// machine's connection plays no part. Tests create ads through the AdNetwork interface, change the
// reachability while a load is under way, and read what arrived from the journal or from their own
// handlers.
class LocalAdNetworkTest : public testing::Test {
protected:
    LocalAdNetworkTest() {
        engine::Settings settings;
        settings.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        platform = &host.setService<PlatformServices>(std::make_unique<PlatformServices>(settings));
        network = &host.setService<AdNetwork>(std::make_unique<LocalAdNetwork>(platform->app()));
    }
    void setOnline(bool online) {
        platform->app().setForcedReachability(online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                     : NetworkReachability::NotReachable);
    }
    double now() const { return host.time().realTimeAsDouble(); }

    testsupport::TestHost host;
    PlatformServices* platform = nullptr;
    AdNetwork* network = nullptr;
    adstest::AdJournal journal;
};

// The callback must not run inside initialize(): the count is still 0 right after the call and
// becomes 1 once a frame has run.
TEST_F(LocalAdNetworkTest, StartUpCompletesOnTheNextFrame) {
    int completed = 0;
    network->initialize([&](const InitializationStatus& status) {
        ++completed;
        EXPECT_FALSE(status.adapters.empty());
    });
    EXPECT_EQ(completed, 0);
    host.advanceFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(network->isInitialized());
}

TEST_F(LocalAdNetworkTest, AnOnlineLoadSucceedsAfterTheDelay) {
    auto ad = network->createInterstitial("pp-interstitial-1");
    // A negative time means that the loaded event has not arrived yet.
    double loadedAt = -1;
    ad->onAdLoaded.subscribe([&] { loadedAt = now(); });
    host.advanceFrames(1);
    const double requestedAt = now();
    ad->load(AdRequest::Builder().addKeyword("game").build());

    // The two steps bracket the default delay: nothing at 0.4 seconds, loaded by 0.6. A changed
    // default outside that span needs new steps here.
    host.advanceSeconds(0.4);
    EXPECT_LT(loadedAt, 0) << "not before the delay";
    EXPECT_FALSE(ad->isLoaded());
    host.advanceSeconds(0.2);
    ASSERT_GE(loadedAt, 0);
    // The tiny allowance absorbs rounding from subtracting two floating-point times.
    EXPECT_GE(loadedAt - requestedAt, LocalAdNetworkConfig{}.loadDelaySeconds - 1e-9);
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(LocalAdNetworkTest, ALoadFailsWithAMessageWhenTheMachineIsOfflineAsItCompletes) {
    struct Case {
        bool onlineAtLoad;
        bool onlineAtResult;
        const char* expected;
    };
    // The cases keep pointers into this string, so it has to be declared before them and outlive
    // them.
    const std::string failed = std::string("rewarded failed to load: ") + LocalAdNetwork::offlineMessage;
    const Case cases[] = {
        {false, false, failed.c_str()},
        {true, false, failed.c_str()},
        {false, true, "rewarded loaded"},
    };
    for (const auto& c : cases) {
        setOnline(c.onlineAtLoad);
        auto ad = network->createRewardedAd("pp-rewarded-1");
        journal.watch(*ad, "rewarded");
        ad->load(AdRequest::Builder().build());
        host.advanceSeconds(0.25);
        // The switch falls between the request and its result, 0.25 seconds in. In the third case
        // the load starts offline and still succeeds, because the state at completion decides.
        setOnline(c.onlineAtResult);
        host.advanceSeconds(0.5);
        // Taking the lines also empties the journal, so each case starts with a clean list.
        EXPECT_EQ(journal.take(), Lines{c.expected}) << c.onlineAtLoad << c.onlineAtResult;
        EXPECT_EQ(ad->isLoaded(), c.onlineAtResult);
    }
}

TEST_F(LocalAdNetworkTest, AnAdDroppedOrDestroyedDuringItsLoadHearsNothing) {
    auto destroyed =
        network->createBanner("pp-banner-1", kits::ads::AdSize::smartBanner(), kits::ads::AdPosition::Top);
    auto dropped = network->createInterstitial("pp-interstitial-1");
    journal.watch(*destroyed, "banner");
    journal.watch(*dropped, "interstitial");
    destroyed->load(AdRequest::Builder().build());
    dropped->load(AdRequest::Builder().build());
    // Two ways to give up an ad: destroy() leaves the object in the test's hands, while reset()
    // lets go of the test's pointer. Neither may deliver a late event.
    destroyed->destroy();
    dropped.reset();
    // A full second is well past the load delay, so a result that was still going to arrive would
    // have done so.
    host.advanceSeconds(1);
    EXPECT_EQ(journal.take(), Lines{});
}

} // namespace
