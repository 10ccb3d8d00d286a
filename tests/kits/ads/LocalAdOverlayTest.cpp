// The local network's ads as the player meets them: drawn above the game with the engine's UI and worked
// through real pointer routing (taps pressed and released on the screen).
#include "kits/ads/BannerOverlay.h"
#include "kits/ads/InterstitialOverlay.h"
#include "kits/ads/LocalAdNetwork.h"
#include "kits/ads/RewardedOverlay.h"

#include "AdJournal.h"
#include "engine/core/Object.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiInput.h"

#include <gtest/gtest.h>

using engine::NetworkReachability;
using kits::ads::AdNetwork;
using kits::ads::AdOverlays;
using kits::ads::AdPosition;
using kits::ads::AdRequest;
using kits::ads::AdSize;
using kits::ads::BannerOverlay;
using kits::ads::InterstitialOverlay;
using kits::ads::LocalAdNetwork;
using kits::ads::RewardedOverlay;
using Lines = std::vector<std::string>;

namespace {

// The countdown test spells out "Reward in 3" and "Reward in 2" as literals, so a new value here
// means new texts there.
constexpr double rewardSeconds = 3.0;

// Each test drives a LocalAdNetwork installed as the host's AdNetwork service, looks up the
// overlay it drew and taps it by screen position. The game button underneath counts the taps that
// get past the ads, so gameClicks tells whether an ad covered a given point.
class LocalAdOverlayTest : public testing::Test {
protected:
    LocalAdOverlayTest() {
        // Every rectangle and tap point in these tests is worked out for this size; for example a
        // 50 high strip at the top begins at 720 - 50 = 670.
        host.service<engine::Screen>().setSize(1280, 720);
        engine::Settings settings;
        // Must be set before PlatformServices is built from the settings, since the network below
        // takes its app() from that service.
        settings.forcedReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        auto& platform =
            host.setService<engine::PlatformServices>(std::make_unique<engine::PlatformServices>(settings));
        network = &host.setService<AdNetwork>(std::make_unique<LocalAdNetwork>(
            platform.app(), kits::ads::LocalAdNetworkConfig{.rewardSeconds = rewardSeconds}));
        // The cast holds because the service installed just above is a LocalAdNetwork; it gives
        // the tests overlays(), which they reach through this pointer.
        local = static_cast<LocalAdNetwork*>(network);

        // The game's own screen beneath the ads: one big button over all of it.
        engine::Object& canvas = host.createObject("Game UI");
        canvas.addComponent<engine::Canvas>(engine::CanvasDesc{.sortOrder = 10});
        engine::Object& button = host.createObject("Game button", &canvas.transform());
        // Stretched over the whole canvas, so a tap that no ad takes lands on the button wherever
        // it falls.
        button.addComponent<engine::RectTransform>(engine::RectTransformDesc::stretched());
        button.addComponent<engine::Image>();
        button.addComponent<engine::Button>().onClick().subscribe([this] { ++gameClicks; });
    }

    // Loads the ad and runs frames until it has loaded.
    void loadNow(kits::ads::Ad& ad) {
        // ASSERT_TRUE can only be used in a function returning void, so the result is left in the
        // ad's own state. The wait gives up after 2 seconds.
        ad.load(AdRequest::Builder().addKeyword("game").build());
        ASSERT_TRUE(host.advanceUntil([&] { return ad.isLoaded(); }, 2.0));
    }
    // Half of the 1280 x 720 set in the constructor; the two must change together.
    engine::Vec2 centre() const { return {640, 360}; }

    testsupport::TestHost host;
    // Both pointers refer to the one network that host owns, so they are valid only as long as
    // host keeps that service.
    AdNetwork* network = nullptr;
    LocalAdNetwork* local = nullptr;
    adstest::AdJournal journal;
    int gameClicks = 0;
};

TEST_F(LocalAdOverlayTest, TheInterstitialsCloseButtonClosesItAndNothingReachesTheGameUntilThen) {
    auto ad = network->createInterstitial("pp-interstitial-1");
    // Watched before loading, so the journal also holds the loaded event; tests that call watch()
    // after loadNow() start their journal at the opening.
    journal.watch(*ad, "interstitial");
    loadNow(*ad);
    ad->show();
    host.advanceFrames(1);
    auto* overlay = local->overlays().overlayFor<InterstitialOverlay>(*ad);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->closeButton(), nullptr);

    // The centre lies on the game button too, so a count of 0 means the ad took the tap.
    testsupport::tapScreen(host, centre());
    EXPECT_EQ(gameClicks, 0) << "the ad covers the game";
    EXPECT_TRUE(ad->isShowing());

    // The fixture sets only rewardSeconds, so the default config holds the same closing wait as
    // the network under test.
    const double wait = kits::ads::LocalAdNetworkConfig{}.closeWaitSeconds;
    testsupport::tapButton(host, *overlay->closeButton());
    host.advanceFrames(1);
    EXPECT_TRUE(ad->isShowing()) << "the close button waits, as a real network's does";
    // The few frames run so far must not lower the number: the label still shows the full wait.
    EXPECT_EQ(overlay->close()->caption()->text(), "Close in " + std::to_string(static_cast<int>(wait)));
    host.advanceSeconds(wait);
    EXPECT_EQ(overlay->close()->caption()->text(), "Close  X");

    testsupport::tapButton(host, *overlay->closeButton());
    host.advanceFrames(1);
    // A single closed line shows that the early tap on the close button was dropped and not
    // remembered until the wait was over.
    EXPECT_EQ(journal.take(), (Lines{"interstitial loaded", "interstitial opened", "interstitial closed"}));
    EXPECT_FALSE(ad->isShowing());
    EXPECT_EQ(local->overlays().count(), 0u);
    EXPECT_EQ(gameClicks, 0);

    testsupport::tapScreen(host, centre());
    EXPECT_EQ(gameClicks, 1) << "once the ad is gone the game hears taps again";
}

TEST_F(LocalAdOverlayTest, LearnMoreFollowsTheInterstitialOutOfTheGame) {
    auto ad = network->createInterstitial("pp-interstitial-1");
    loadNow(*ad);
    journal.watch(*ad, "interstitial");
    ad->show();
    host.advanceFrames(1);
    auto* overlay = local->overlays().overlayFor<InterstitialOverlay>(*ad);
    ASSERT_NE(overlay, nullptr);
    // Following the link is not closing: the journal gets "left application" without a closed
    // event, and the ad still shows.
    testsupport::tapButton(host, *overlay->learnMoreButton());
    host.advanceFrames(1);
    EXPECT_EQ(journal.take(), (Lines{"interstitial opened", "interstitial left application"}));
    EXPECT_TRUE(ad->isShowing());
}

TEST_F(LocalAdOverlayTest, ARewardedAdCountsDownInRealTimeThenEarnsTheRewardAndCloses) {
    auto ad = network->createRewardedAd("pp-rewarded-1");
    loadNow(*ad);
    journal.watch(*ad, "rewarded");
    host.time().setTimeScale(0); // a paused game: the ad's clock runs on
    ad->show();
    host.advanceFrames(1);
    auto* overlay = local->overlays().overlayFor<RewardedOverlay>(*ad);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 3");
    host.advanceSeconds(1.5);
    // 1.5 of the 3 seconds have passed, so at most 1.5 remain, and the label shows that as 2.
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 2");

    // Nothing is tapped here: the ad must close itself when its time is up. The limit of 3 + 1
    // seconds is ample, as half the countdown has already run.
    ASSERT_TRUE(host.advanceUntil([&] { return !ad->isShowing(); }, rewardSeconds + 1));
    host.advanceFrames(1);
    // The amount and the coins come from the network's defaults, as the fixture configures no
    // reward.
    EXPECT_EQ(journal.take(), (Lines{"rewarded opening", "rewarded earned 1 coins", "rewarded closed"}));
    EXPECT_EQ(local->overlays().count(), 0u);
}

TEST_F(LocalAdOverlayTest, ARewardedAdClosedBeforeTheEndEarnsNothing) {
    auto ad = network->createRewardedAd("pp-rewarded-1");
    loadNow(*ad);
    journal.watch(*ad, "rewarded");
    ad->show();
    host.advanceFrames(1);
    auto* overlay = local->overlays().overlayFor<RewardedOverlay>(*ad);
    ASSERT_NE(overlay, nullptr);
    // Unlike the interstitial's, this close button works on the first tap, one frame after
    // opening.
    testsupport::tapButton(host, *overlay->closeButton());
    // Runs past the full 3 seconds, so a countdown that survived the closing would show up as an
    // earned line.
    host.advanceSeconds(rewardSeconds + 1);
    EXPECT_EQ(journal.take(), (Lines{"rewarded opening", "rewarded closed"}));
}

TEST_F(LocalAdOverlayTest, TheSmartBannerIsAFullWidthStripAtTheTopThatFollowsShowAndHide) {
    auto banner = network->createBanner("pp-banner-1", AdSize::smartBanner(), AdPosition::Top);
    journal.watch(*banner, "banner");
    loadNow(*banner);
    host.advanceFrames(1);
    auto* overlay = local->overlays().overlayFor<BannerOverlay>(*banner);
    ASSERT_NE(overlay, nullptr);
    const engine::UiRect strip = host.service<engine::UiService>().screenRectOf(*overlay->object());
    // Rectangles are given as lower left and upper right corners with y growing upwards, so the
    // top strip spans y 670 to 720.
    EXPECT_EQ(strip, (engine::UiRect{{0, 670}, {1280, 720}}));

    // The tap falls at (640, 695), inside both the banner and the game button.
    testsupport::tapScreen(host, strip.center());
    host.advanceFrames(1);
    EXPECT_EQ(journal.take(),
              (Lines{"banner loaded", "banner opened", "banner left application", "banner closed"}));
    EXPECT_EQ(gameClicks, 0);

    banner->hide();
    host.advanceFrames(1);
    // Hiding takes the overlay away altogether, so the pointer from before must not be used after
    // this.
    EXPECT_EQ(local->overlays().overlayFor(*banner), nullptr);
    testsupport::tapScreen(host, strip.center());
    EXPECT_EQ(gameClicks, 1) << "a hidden banner covers nothing";

    banner->show();
    host.advanceFrames(1);
    // The banner comes back without a second load.
    EXPECT_NE(local->overlays().overlayFor(*banner), nullptr);
    banner->destroy();
    host.advanceFrames(1);
    EXPECT_EQ(local->overlays().count(), 0u);
}

TEST_F(LocalAdOverlayTest, BannersSitWhereTheirPositionSays) {
    struct Case {
        AdSize size;
        AdPosition position;
        engine::UiRect expected;
    };
    // At 1280 wide a 320 wide banner is centred from (1280 - 320) / 2 = 480 to 800, and at the
    // right it starts at 1280 - 320 = 960. The 300 x 250 rectangle starts at x = 980 / 2 = 490 and
    // y = 470 / 2 = 235, ending at 790 and 485.
    const Case cases[] = {
        {AdSize::smartBanner(), AdPosition::Bottom, {{0, 0}, {1280, 50}}},
        {AdSize::banner(), AdPosition::Top, {{480, 670}, {800, 720}}},
        {AdSize::banner(), AdPosition::BottomRight, {{960, 0}, {1280, 50}}},
        {AdSize::mediumRectangle(), AdPosition::Center, {{490, 235}, {790, 485}}},
    };
    for (const auto& c : cases) {
        auto banner = network->createBanner("pp-banner-1", c.size, c.position);
        loadNow(*banner);
        host.advanceFrames(1);
        auto* overlay = local->overlays().overlayFor(*banner);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(host.service<engine::UiService>().screenRectOf(*overlay->object()), c.expected);
        // Each banner is destroyed and a frame run before the next case, so the cases do not
        // overlap on the screen.
        banner->destroy();
        host.advanceFrames(1);
    }
}

TEST_F(LocalAdOverlayTest, TheOverlaysOutliveASceneLoadAndStayAboveTheGame) {
    host.scenes().registry().add("Next", 1, [](engine::Host& h) {
        engine::Object& canvas = h.createObject("Next UI");
        // Far above the fixture's 10, so the ads' canvas must beat a high order and not just the
        // game screen used elsewhere.
        canvas.addComponent<engine::Canvas>(engine::CanvasDesc{.sortOrder = 500});
    });
    auto banner = network->createBanner("pp-banner-1", AdSize::smartBanner(), AdPosition::Top);
    loadNow(*banner);
    host.advanceFrames(1);
    host.scenes().loadScene("Next");
    host.advanceFrames(2);
    // Asserted first because the last check dereferences the canvas.
    ASSERT_NE(local->overlays().canvas(), nullptr);
    EXPECT_NE(local->overlays().overlayFor(*banner), nullptr);
    EXPECT_GT(local->overlays().canvas()->getComponent<engine::Canvas>()->sortOrder(), 500);
}

} // namespace
