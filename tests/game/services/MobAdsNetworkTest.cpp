// The ad facade on the scripted network: start-up rules, consent, banner wishes, the
// interstitial rotation, rewarded ads and the single surviving instance.
#include <gtest/gtest.h>
#include "tests/support/ParentalGateAnswer.h"
#include "scenes/common/ParentalGatePanel.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/services/AdsCallingScript.h"
#include "game/services/MobAdsNetwork.h"
#include "kits/ads/BannerView.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/RewardedAd.h"
#include "tests/support/GameTestHost.h"

using namespace engine;
using kits::ads::AdKind;
using testsupport::GameTestHost;

namespace {

// Drives the facade against a network whose answers the test decides: a load succeeds or fails,
// and an ad closes or pays its reward, when the test says so.
struct MobAdsNetworkTest : ::testing::Test {
    GameTestHost host;
    MobAdsNetwork* facade = nullptr;

    void SetUp() override {
        // Runs on each load of the menu and points facade at the newest component. After a second
        // load that may be the duplicate which removes itself, so a test that reloads the menu
        // must go through MobAdsNetwork::instance.
        host.scenes().registry().add("Menu", 0, [this](Host& h) {
            facade = &h.createObject("MobAdsNetwork").addComponent<MobAdsNetwork>();
            facade->BannerID = "banner";
            facade->RewardedVideoId = "rewarded";
            facade->PackageName = "com.pocketpilots.game";
            facade->InterstitialIds = {"A", "B", "C"};
        });
        host.scenes().registry().add("Play", 1, [](Host& h) { h.createObject("level"); });
    }
    // Gives the facade its first frame but does not initialise the ads, so a test can still change
    // the network, the preferences or the unit list before that.
    void start() {
        host.scenes().loadScene("Menu");
        host.runFrame(testsupport::kFrame);
    }
    // Starts the facade and the network and lets every first load succeed.
    void startOnline() {
        start();
        // The results are scripted before the loads are requested. A is listed twice because the
        // rotation A, B, C comes round to it again.
        for (const char* unit : {"banner", "rewarded", "A", "B", "C", "A"}) host.ads->nextLoadSucceeds(unit);
        facade->InitializeAds();
        host.ads->completeInitialization();
        host.advanceFrames(3);
    }
    // Keeps the order of the requests and any repeats, so a comparison with a list also proves
    // that nothing more was asked for.
    std::vector<std::string> requestedUnits(AdKind kind) const {
        std::vector<std::string> units;
        for (const auto& r : host.ads->requests())
            if (r.kind == kind) units.push_back(r.adUnitId);
        return units;
    }
};

TEST_F(MobAdsNetworkTest, OfflineFirstLaunchWaitsAndStartsWithinFiveSecondsOfComingOnline) {
    host.setNetwork(NetworkReachability::NotReachable);
    host.prefs().setInt("Consent", 1);
    host.prefs().setInt("ConsentSet", 1);
    start();
    facade->InitializeAds();
    // Longer than two waits of five seconds, so retries come due while the device is still
    // offline, and none of them may start the network.
    host.advanceSeconds(12);
    EXPECT_FALSE(host.ads->initializationStarted());
    EXPECT_TRUE(host.ads->requests().empty());
    EXPECT_TRUE(facade->initializedCalled) << "a retry is waiting";

    host.setNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The bound is one retry interval: in the worst case the connection returns just after a
    // failed try.
    const bool started = host.advanceUntil([&] { return host.ads->initializationStarted(); }, 5.0);
    EXPECT_TRUE(started);
    host.ads->completeInitialization();
    host.advanceFrames(2);
    EXPECT_TRUE(facade->initialized);
    // The rotation starts at index 0, so the first interstitial requested is A, and B and C are
    // not loaded in advance.
    EXPECT_EQ(facade->interstitialCounter, 0);
    EXPECT_EQ(requestedUnits(AdKind::Banner), std::vector<std::string>{"banner"});
    EXPECT_EQ(requestedUnits(AdKind::Interstitial), std::vector<std::string>{"A"});
    EXPECT_EQ(requestedUnits(AdKind::Rewarded), std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(host.ads->appPauseOnBackground());
}

TEST_F(MobAdsNetworkTest, RetriesRunInRealTimeEvenWhileTheGameIsPaused) {
    host.setNetwork(NetworkReachability::NotReachable);
    start();
    // With a time scale of 0 a wait in game time would not end. The retry must therefore count
    // real seconds; 5.1 is just over one interval.
    host.time().setTimeScale(0);
    facade->InitializeAds();
    facade->InitializeAds(); // a second call while a retry waits adds none
    host.setNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    host.advanceSeconds(5.1);
    EXPECT_TRUE(host.ads->initializationStarted());
}

// Of the stored values only 1 counts as consent. A refusal, an odd value and a missing key all
// lead to non-personalised requests, but a missing key differs in one point: mediation is told
// nothing at all.
TEST_F(MobAdsNetworkTest, TheConsentChoiceReachesMediationAndEveryRequest) {
    struct Case {
        const char* what;
        // Empty means that the key is not written, which is not the same as a stored 0.
        std::optional<int> consentSet;
        bool npa;
    };
    for (const Case& c : {Case{"absent", std::nullopt, true}, Case{"refused", 0, true}, Case{"allowed", 1, false},
                          Case{"odd value", 2, true}}) {
        GameTestHost h;
        if (c.consentSet) h.prefs().setInt("ConsentSet", *c.consentSet);
        h.scenes().registry().add("Menu", 0, [](Host& host) {
            auto& f = host.createObject("ads").addComponent<MobAdsNetwork>();
            f.BannerID = "banner";
            f.RewardedVideoId = "rewarded";
            f.InterstitialIds = {"A"};
        });
        h.scenes().loadScene("Menu");
        // Each case builds its own host and menu, which do not set the fixture's facade pointer,
        // so the component is reached through the static instance.
        MobAdsNetwork::instance->InitializeAds();
        h.ads->completeInitialization();
        h.advanceFrames(2);
        // One request each for the banner, the interstitial and the rewarded ad. The exact number
        // matters, since the loop below would pass on an empty list.
        ASSERT_EQ(h.ads->requests().size(), 3u) << c.what;
        for (const auto& r : h.ads->requests()) {
            EXPECT_EQ(r.keywords, std::vector<std::string>{"game"}) << c.what;
            // With consent the key has to be absent, not present with another value.
            EXPECT_EQ(r.extras.count("npa") == 1, c.npa) << c.what;
            if (c.npa) {
                EXPECT_EQ(r.extras.at("npa"), "1");
            }
            EXPECT_FALSE(r.personalized) << "the game is for children: never personalised";
        }
        const auto& privacy = h.ads->mediationPrivacy();
        if (!c.consentSet) {
            EXPECT_FALSE(privacy.hasUserConsent().has_value()) << "no key: mediation untouched";
            continue;
        }
        // For the odd value 2 this is false, so mediation gets the same answers as for a refusal.
        const bool consent = *c.consentSet == 1;
        // The one setting that runs the other way: data collection is restricted when consent is
        // not given.
        EXPECT_EQ(privacy.restrictDataCollection(), !consent) << c.what;
        EXPECT_EQ(privacy.hasUserConsent(), consent) << c.what;
        EXPECT_EQ(privacy.gdprConsent(), consent) << c.what;
        EXPECT_EQ(privacy.gdprFlag(), consent) << c.what;
        EXPECT_EQ(privacy.consentString(), std::string(consent ? "1" : "0")) << c.what;
    }
}

TEST_F(MobAdsNetworkTest, ABannerThatLoadsAfterItWasHiddenHidesItself) {
    start();
    facade->InitializeAds();
    host.ads->completeInitialization();
    host.advanceFrames(2);
    // The view exists as soon as its load is requested, which is why it can be hidden before there
    // is anything to show.
    ASSERT_TRUE(MobAdsNetwork::bannerView);
    facade->HideBanner(); // a gameplay scene starts before the banner has loaded
    ASSERT_TRUE(host.ads->succeedLoad(*MobAdsNetwork::bannerView));
    host.advanceFrames(2);
    EXPECT_TRUE(Log::contains("HandleAdLoaded event received"));
    // The wish to hide outlives the load; otherwise a late banner would appear over the game.
    // showBanner() then brings the loaded banner back within the call.
    EXPECT_FALSE(MobAdsNetwork::bannerView->isOnScreen());
    facade->showBanner();
    EXPECT_TRUE(MobAdsNetwork::bannerView->isOnScreen());
}

TEST_F(MobAdsNetworkTest, InterstitialShowsCycleThroughTheUnits) {
    startOnline();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->isLoaded()) << "show " << i;
        facade->ShowInterstitial();
        // Read before the close is fired, because closing leads to the next unit being loaded into
        // the same static reference.
        shown.push_back(MobAdsNetwork::interstitial->adUnitId());
        host.advanceFrames(1);
        host.ads->fireClosed(*MobAdsNetwork::interstitial);
        // Queues a success beyond those from startOnline. Closing A makes the facade load B, so
        // the C added in the first pass is for a later load, not for the one that follows at once.
        host.ads->nextLoadSucceeds(i == 0 ? "C" : (i == 1 ? "A" : "B"));
        host.advanceFrames(3);
    }
    // Four shows over three units: the index wraps from C back to A.
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A"}));
    EXPECT_TRUE(Log::contains("HandleInterstitialClosed event received"));
}

TEST_F(MobAdsNetworkTest, AFailedInterstitialIsReplacedByTheNextUnitOnlyWhenOnline) {
    start();
    // Scripted before the initialisation, which is what triggers the load of A.
    host.ads->failNextLoad("A", "No fill");
    facade->InitializeAds();
    host.ads->completeInitialization();
    host.advanceFrames(3);
    EXPECT_TRUE(Log::contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    host.setNetwork(NetworkReachability::NotReachable);
    facade->ShowInterstitial();
    // The list still holds just A, which also shows that the failure alone requested no
    // replacement during the online frames before.
    EXPECT_EQ(requestedUnits(AdKind::Interstitial), std::vector<std::string>{"A"}) << "offline: nothing happens";
    host.setNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    facade->ShowInterstitial();
    // The replacement is B, the next in the rotation, and not another try of A.
    EXPECT_EQ(requestedUnits(AdKind::Interstitial), (std::vector<std::string>{"A", "B"}));
}

TEST_F(MobAdsNetworkTest, AnEmptyUnitListLogsAnErrorInsteadOfLoopingForEver) {
    start();
    // Both ways to load are tried, with a given index and with the rotation's own next one. With
    // no units there is no valid index, so each call must log and return without a request.
    facade->InterstitialIds.clear();
    facade->LoadInterstitial(0);
    facade->LoadInterstitial();
    EXPECT_TRUE(requestedUnits(AdKind::Interstitial).empty());
    EXPECT_GE(Log::count("InterstitialIds is empty"), 2u);
}

TEST_F(MobAdsNetworkTest, RewardedShowWithoutALoadedAdFailsAtOnceAndRequestsANewOne) {
    startOnline();
    int successes = 0, fails = 0;
    // The first load of the rewarded ad succeeded in startOnline: show it and earn the reward.
    facade->ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    host.advanceFrames(1);
    // The reward is reported before the close, and the success callback must run once for the
    // pair.
    host.ads->fireRewardEarned(*MobAdsNetwork::rewardedAd);
    host.ads->fireClosed(*MobAdsNetwork::rewardedAd);
    host.advanceFrames(2);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Log::contains("RewardedAdClosed event received"));
    // The closed ad was replaced by a new load that has not finished.
    const auto before = requestedUnits(AdKind::Rewarded).size();
    facade->ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    // No frame has run since the call, so the caller can rely on its answer at once and need not
    // wait for one.
    EXPECT_EQ(fails, 1) << "the fail callback runs inside the call";
    EXPECT_TRUE(Log::contains("Rewarded ad is not ready yet"));
    // The failed show asks for exactly one new ad, even though the load started by the close is
    // still open.
    EXPECT_EQ(requestedUnits(AdKind::Rewarded).size(), before + 1);
}

TEST_F(MobAdsNetworkTest, ASecondFacadeInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
    startOnline();
    // Held as a Ref because the reload makes facade point elsewhere; the Ref also tells at the end
    // whether the first component is still alive.
    Ref<MobAdsNetwork> first = MobAdsNetwork::instance;
    host.scenes().loadScene("Menu");
    host.advanceFrames(2);
    EXPECT_EQ(MobAdsNetwork::instance, first);
    EXPECT_TRUE(first->initialized);
    // The menu built a second facade on reload; after two frames just the first is left, with its
    // initialised state intact.
    EXPECT_EQ(host.findObjectsOfType<MobAdsNetwork>().size(), 1u);
    host.scenes().loadScene("Play");
    host.advanceFrames(1);
    EXPECT_TRUE(first) << "the facade survives scene loads";
}

TEST_F(MobAdsNetworkTest, PackageNameLogAndRateLink) {
    start();
    EXPECT_TRUE(Log::contains(LogLevel::Info, "Package Name IS :com.pocketpilots.game"));
    scenes::buildParentalGate(host);
    host.advanceFrames(1);
    // The link waits behind the parental gate, so each RateUs() needs an answer before the
    // launcher is called.
    facade->RateUs();
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    facade->PackageName.clear();
    facade->RateUs();
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    ASSERT_EQ(host.launcher->calls.size(), 2u);
    // "market://details?id=" and the package name, which a computer opens on the store's web site.
    const std::string store = host.platform->settings().storeWebHost;
    EXPECT_EQ(host.launcher->calls[0].back(), store + "com.pocketpilots.game");
    // An empty package name still opens the store address, with nothing appended.
    EXPECT_EQ(host.launcher->calls[1].back(), store);
}

TEST(MobAdsNetworkSetupTest, AnEmptyPackageNameIsASetupError) {
    GameTestHost host;
    // Left without a package name on purpose, which the first frame must report as an error.
    host.createObject("ads").addComponent<MobAdsNetwork>();
    host.runFrame(testsupport::kFrame);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Enter a valid package name in inspector view!"));
}

} // namespace

namespace {

// The panel keeps no ads of its own: its buttons go through the one facade, and it counts the
// success and fail callbacks and writes them to two texts.
TEST_F(MobAdsNetworkTest, TheAdTestPanelCountsRewardedOutcomes) {
    startOnline();
    Object& panel = host.createObject("AdsPanel");
    auto& script = panel.addComponent<AdsCallingScript>();
    script.successCount = &host.createObject("Successes").addComponent<Text>();
    script.failCOunt = &host.createObject("Fails").addComponent<Text>();
    script.InitializeAds();
    EXPECT_EQ(script.successCount->text(), "0");
    EXPECT_EQ(script.failCOunt->text(), "0");
    script.ShowRewardedAd(); // loaded: shows
    host.advanceFrames(1);
    host.ads->fireRewardEarned(*MobAdsNetwork::rewardedAd);
    host.ads->fireClosed(*MobAdsNetwork::rewardedAd);
    host.advanceFrames(2);
    script.ShowRewardedAd(); // the next one has not loaded yet
    // The first show found a loaded ad and paid its reward. The second came while the replacement
    // was still loading and failed within the call, which gives one of each.
    EXPECT_EQ(script.success, 1);
    EXPECT_EQ(script.fails, 1);
    EXPECT_EQ(script.successCount->text(), "1");
    EXPECT_EQ(script.failCOunt->text(), "1");
    script.HideBanner();
    // The facade records the wish itself, separately from whether a banner is on screen at the
    // moment.
    EXPECT_EQ(facade->statusOfBanner, BannerStatus::Hide);
    script.ShowBanner();
    EXPECT_EQ(facade->statusOfBanner, BannerStatus::Show);
}

} // namespace
