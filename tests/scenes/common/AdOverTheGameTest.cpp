// An interstitial over the game, as the player meets it: the game stands still beneath it. A level
// started behind one starts its clock when it closes; a win's result (clock, stars, popup, its 3 s of
// sound) waits under its ad and goes on when the ad is closed.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TimeHandler.h"
#include "kits/ads/InterstitialAd.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

// The main menu answered, the ads started with the first interstitial unit loading successfully.
void startAds(GameTestHost& host) {
    scenetest::open(host, scenes::kMainMenu);
    tap(host, "BtnAccept");
    host.ads->nextLoadSucceeds("pp-interstitial-1");
    host.ads->completeInitialization();
    host.advanceFrames(3);
}

std::shared_ptr<kits::ads::Ad> interstitialOnScreen(GameTestHost& host) {
    for (const auto& ad : host.ads->liveAds())
        if (ad->kind() == kits::ads::AdKind::Interstitial && ad->isShowing()) return ad;
    return nullptr;
}

int litStars(const GamePlayScript& screen) {
    int lit = 0;
    for (const auto& star : screen.stars1) lit += star->activeSelf() ? 1 : 0;
    return lit;
}

TEST(AdOverTheGameTest, ALevelStartedBehindAnInterstitialBeginsWithItsClockAtZeroOnceTheAdCloses) {
    GameTestHost host;
    startAds(host);
    tap(host, "BtnPlay");
    host.advanceSeconds(1.6);
    ASSERT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
    tap(host, "BtnStart");
    ASSERT_TRUE(host.advanceUntil([&] { return interstitialOnScreen(host) != nullptr; }, 2.5));
    auto ad = interstitialOnScreen(host);

    // The child looks at the ad for a while before closing it.
    host.advanceSeconds(25);
    EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection") << "the level loads once the ad has gone";
    host.ads->fireClosed(*ad);
    ASSERT_TRUE(host.advanceUntil(
        [&] { return host.scenes().activeSceneName() == "RC Car OI" && TimeHandler::Static && TimeHandler::Static->started(); },
        5.0));
    EXPECT_LT(GameManager::Instance().timeCounter, 0.05f) << "the level's first frame after its ad";
    EXPECT_EQ(scenetest::named(host, "RunningTime")->getComponent<engine::Text>()->text(), "0:00.0");
}

TEST(AdOverTheGameTest, AWinsAdKeepsTheClockStarsAndPopupAsTheyWereUntilItCloses) {
    GameTestHost host;
    startAds(host);
    scenetest::openCarLevel(host, 1);
    host.advanceSeconds(1.0);
    GamePlayScript& screen = *GamePlayScript::Static;
    screen.LevelWin();
    ASSERT_TRUE(host.advanceUntil([&] { return interstitialOnScreen(host) != nullptr; }, 1.0));
    auto ad = interstitialOnScreen(host);
    host.advanceFrames(1);

    const float clock = GameManager::Instance().timeCounter;
    const int stars = litStars(screen);
    ASSERT_LT(stars, 3);
    host.advanceSeconds(10);
    EXPECT_EQ(GameManager::Instance().timeCounter, clock);
    EXPECT_EQ(litStars(screen), stars) << "the star reveal waits under the ad";
    EXPECT_TRUE(shown(host, "CompletePopup"));
    EXPECT_FALSE(host.service<Audio>().paused()) << "the result's 3 s of sound are not used up under the ad";

    host.ads->fireClosed(*ad);
    host.advanceSeconds(1.6);
    EXPECT_EQ(litStars(screen), 3) << "the reveal plays once the ad is gone";
    EXPECT_TRUE(shown(host, "CompletePopup"));
    EXPECT_EQ(GameManager::Instance().timeCounter, clock) << "the won level's clock stays stopped";
    host.advanceSeconds(2.0);
    EXPECT_TRUE(host.service<Audio>().paused()) << "3 s of game time after the win the sound stops";
}

} // namespace
