// The more-games panel of the real main menu on the shipped offline feed, and the menus'
// moving backdrop.
#include <gtest/gtest.h>
#include "tests/support/ParentalGateAnswer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/IconAdSlot.h"
#include "game/services/MobAdsNetwork.h"
#include "game/services/ServerIconAD.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::named;
using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

// Handed to the GameTestHost constructor as its settings hook. Content directory and feed both
// point at PP_CONTENT_DIR, so the feed is read from disk and no server is needed.
void useShippedFeed(Settings& s) {
    s.localContentDirectory = PP_CONTENT_DIR;
    s.promotionFeedUrl = std::string("file://") + PP_CONTENT_DIR + "/promo/feed.json";
    // Ends in "id=" because the store address expected below is this text followed directly by an
    // entry's bundle_id.
    s.storeWebHost = "https://store.test/?id=";
}

// The main menu of a player who answered the privacy question, with the shipped feed read.
ServerIconAD* openMenu(GameTestHost& host) {
    // Set before the scene opens, so the menu comes up without the privacy question in front of
    // it.
    host.prefs().setInt("Consent", 1);
    scenetest::open(host, scenes::kMainMenu);
    ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    // EXPECT, not ASSERT: a fatal gtest assertion returns without a value and cannot be used in a
    // function that returns one. Callers therefore check the pointer themselves.
    EXPECT_NE(feed, nullptr);
    return feed;
}

TEST(MoreGamesTest, TheShippedFeedFillsThePanelOfflineAndIconsOpenTheirStorePages) {
    GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, useShippedFeed);
    ServerIconAD* feed = openMenu(host);
    // No time is advanced after openMenu, so the feed must already be read when it returns.
    ASSERT_TRUE(feed && feed->adsFetched);
    // Six entries: the game's own and an inactive one are dropped.
    ASSERT_EQ(feed->fetchedAds.size(), 4u);
    // Entry 2 is the one whose slot, IconSlot2, is tapped further down. The fatal size check above
    // keeps this index in range.
    EXPECT_EQ(feed->fetchedAds[2]->bundle_id, "com.pocketpilots.starracers");
    EXPECT_FALSE(shown(host, "MoreGamesPanel"));

    tap(host, "BtnMoreGames");
    EXPECT_TRUE(shown(host, "MoreGamesPanel"));
    EXPECT_FALSE(shown(host, "BtnMoreGames"));
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
    host.advanceSettled(1.5);
    for (int i = 0; i < 4; ++i) {
        Object* slot = named(host, "IconSlot" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->getComponent<IconAdSlot>()->showingAd) << i;
        // Fatal, since the next line goes through the sprite to its texture.
        ASSERT_TRUE(slot->getComponent<Image>()->sprite()) << i;
        EXPECT_EQ(slot->getComponent<Image>()->sprite()->texture->width(), 64);
    }
    tap(host, "IconSlot2");
    // Checked between the tap and the gate's answer; afterwards it could not tell whether the tap
    // alone had opened the store.
    EXPECT_TRUE(host.launcher->calls.empty()) << "the store waits for a grown-up";
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    ASSERT_EQ(host.launcher->calls.size(), 1u);
    EXPECT_EQ(host.launcher->calls[0].back(), "https://store.test/?id=com.pocketpilots.starracers");

    tap(host, "BtnCloseMoreGames");
    EXPECT_FALSE(shown(host, "MoreGamesPanel"));
    EXPECT_TRUE(shown(host, "BtnMoreGames"));
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Show);
}

TEST(MoreGamesTest, BackInTheMenuTheKeptFeedServesTheNewPanel) {
    GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, useShippedFeed);
    ServerIconAD* feed = openMenu(host);
    ASSERT_NE(feed, nullptr);
    // Held across both scene loads. The last comparison is on the entry itself, not its fields.
    const auto firstEntry = feed->fetchedAds.at(0);
    host.scenes().loadScene(scenes::kLevelSelection);
    host.advanceSettled(0.5);
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), feed) << "kept across scene loads";
    host.scenes().loadScene(scenes::kMainMenu);
    host.advanceSettled(1.6);
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), feed);
    // The instance check alone would still pass with a second copy left in the scene, so the
    // objects are counted too.
    EXPECT_EQ(host.findObjectsOfType<ServerIconAD>().size(), 1u) << "the menu's new copy removed itself";
    EXPECT_EQ(feed->fetchedAds.at(0), firstEntry) << "not fetched again";
    tap(host, "BtnMoreGames");
    host.advanceSettled(1.5);
    EXPECT_TRUE(named(host, "IconSlot0")->getComponent<IconAdSlot>()->showingAd);
}

TEST(MoreGamesTest, TheMenuBackdropMoves) {
    GameTestHost host;
    host.prefs().setInt("Consent", 1);
    scenetest::open(host, scenes::kLevelSelection);
    Object* cloud = named(host, "CloudLeft");
    Object* propeller = named(host, "Propeller");
    ASSERT_TRUE(cloud && propeller);
    const Vec3 cloudAt = cloud->transform().localPosition();
    const Quat turned = propeller->transform().localRotation();
    host.advanceSeconds(0.3); // 216 degrees of the propeller's 720 a second
    EXPECT_GT(std::abs(cloud->transform().localPosition().x - cloudAt.x), 2);
    // The wait must not be a whole number of turns: after 0.5 seconds the propeller would have
    // turned 360 degrees and look unmoved. At 216 it is 144 degrees short of a full turn, well
    // over the 10 asked for.
    EXPECT_GT(math::angle(propeller->transform().localRotation(), turned), 10);
    EXPECT_EQ(cloud->transform().parent()->object().name(), "MenuDecoration");
    EXPECT_EQ(cloud->transform().parent()->siblingIndex(), 1) << "just above the sky, behind everything else";
}

} // namespace

namespace {

// Loads the scene by hand instead of through openMenu, so that just one frame is stepped before
// the icons are checked.
TEST(MoreGamesTest, TheShippedGamesShowWithTheirNamesFromTheFirstFrame) {
    GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, nullptr, useShippedFeed);
    host.prefs().setInt("Consent", 1);
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(scenes::kMainMenu);
    host.advanceFrames(1);
    // In slot order: index 2, Star Racers, matches the starracers entry at index 2 of the fetched
    // feed.
    const char* names[] = {"Sky Hopper", "Puddle Boats", "Star Racers", "Moon Diggers"};
    for (int i = 0; i < 4; ++i) {
        Object* backdrop = named(host, "BundledIcon" + std::to_string(i));
        ASSERT_NE(backdrop, nullptr) << i;
        EXPECT_TRUE(backdrop->getComponent<Image>()->sprite()) << i;
        EXPECT_EQ(backdrop->transform().find("Name")->object().getComponent<Text>()->text(), names[i]);
    }
    Object* slot = named(host, "IconSlot0");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->getComponent<IconAdSlot>()->showingAd) << "the live icon comes later, over the shipped one";
}

} // namespace
