// A full-screen ad of the local network suspends the app beneath it, as a phone's ad page does: no game
// time, no behaviour, sequence or delayed call, no sound, and none of the keys meant for the ad. Once it
// closes the game goes on exactly where it stood. The keys that close it: Escape, Enter, a pad's A or B.
#include "kits/ads/InterstitialOverlay.h"
#include "kits/ads/LocalAdNetwork.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Key;
using kits::ads::AdNetwork;
using kits::ads::AdRequest;
using kits::ads::LocalAdNetwork;

namespace {

// A piece of the game: counts its updates, waits in game time, and writes down every key press it sees.
class GamePiece : public engine::Behaviour {
public:
    int updates = 0;
    int sequenceSteps = 0;
    bool delayedCallRan = false;
    // Gets an entry in each frame in which a watched key is pressed or held, so a key held for
    // three frames is listed three times. An empty list means the game saw none of them.
    std::vector<Key> keysSeen;

protected:
    // Starts one repeating and one single wait, both in game time, so a test can tell whether
    // sequences and delayed calls stand still.
    void start() override {
        startSequence(Tick());
        invokeAfter(2.0f, [this] { delayedCallRan = true; });
    }
    void update() override {
        ++updates;
        auto& input = host().service<engine::Input>();
        // Checks for held keys as well as new presses, so a key still down when the ad closes
        // would be noticed too.
        for (Key key : {Key::Escape, Key::Return, engine::joystickButtonKey(0), engine::joystickButtonKey(1)})
            if (input.getKeyDown(key) || input.getKey(key)) keysSeen.push_back(key);
    }

private:
    // Never finishes by itself: it adds a step every 0.5 s of game time for as long as the object
    // lives.
    engine::Sequence Tick() {
        for (;;) {
            co_await engine::waitSeconds(0.5);
            ++sequenceSteps;
        }
    }
};

class AdSuspensionTest : public testing::Test {
protected:
    AdSuspensionTest() {
        host.service<engine::Screen>().setSize(1280, 720);
        engine::Settings settings;
        // Forces the network state, so loading an ad does not depend on the connection of the
        // machine running the tests.
        settings.forcedReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        auto& platform =
            host.setService<engine::PlatformServices>(std::make_unique<engine::PlatformServices>(settings));
        network = &host.setService<AdNetwork>(std::make_unique<LocalAdNetwork>(platform.app()));
        // The same object as network, kept under its own type to reach its overlays. The host owns
        // it, and the cast is valid because it was created as a LocalAdNetwork just above.
        local = static_cast<LocalAdNetwork*>(network);
        piece = &host.createObject("Game").addComponent<GamePiece>();
        engine::Object& music = host.createObject("Music");
        // Looping music that starts by itself; its playback position shows whether sound stands
        // still.
        tune = &music.addComponent<engine::AudioSource>(engine::AudioSourceDesc{
            .clip = engine::Synth::engineLoop(), .loop = true, .playOnAwake = true});
    }

    // An interstitial on screen, its close button still waiting.
    std::shared_ptr<kits::ads::InterstitialAd> showInterstitial() {
        // Loading takes time, so frames run until the ad reports that it is loaded, for 2 s at
        // most. Game time passes meanwhile. The caller keeps the returned pointer to ask about the
        // ad later.
        auto ad = network->createInterstitial("pp-interstitial-1");
        ad->load(AdRequest::Builder().addKeyword("game").build());
        EXPECT_TRUE(host.advanceUntil([&] { return ad->isLoaded(); }, 2.0));
        ad->show();
        host.advanceFrames(1);
        return ad;
    }
    // Takes the wait from the default configuration, which the fixture's network also uses, and
    // adds 0.1 s so the button is surely open.
    void waitForTheCloseButton() { host.advanceSeconds(kits::ads::LocalAdNetworkConfig{}.closeWaitSeconds + 0.1); }

    testsupport::TestHost host;
    AdNetwork* network = nullptr;
    LocalAdNetwork* local = nullptr;
    GamePiece* piece = nullptr;
    engine::AudioSource* tune = nullptr;
};

TEST_F(AdSuspensionTest, TheGameStandsStillUnderTheAdAndGoesOnWhereItStoodOnceItCloses) {
    host.advanceSeconds(0.6);
    auto ad = showInterstitial();
    ASSERT_TRUE(ad->isShowing());
    // The delayed call is due at 2 s, so the ad must be up before then, or the check that it has
    // not run would prove nothing.
    ASSERT_LT(host.time().timeAsDouble(), 2.0);
    ASSERT_TRUE(host.suspended());
    const double gameTime = host.time().timeAsDouble();
    const int updates = piece->updates;
    const int steps = piece->sequenceSteps;
    const float tuneTime = tune->time();

    // These 20 s also outlast the ad's close wait, so the Escape press below is accepted.
    host.advanceSeconds(20);
    EXPECT_EQ(host.time().timeAsDouble(), gameTime) << "no game time passes under the ad";
    EXPECT_EQ(piece->updates, updates);
    EXPECT_EQ(piece->sequenceSteps, steps);
    EXPECT_FALSE(piece->delayedCallRan) << "due at 2 s of game time, which has not come";
    EXPECT_FLOAT_EQ(tune->time(), tuneTime) << "the music stands where it was";

    testsupport::pressKey(host, Key::Escape);
    host.advanceFrames(1);
    EXPECT_FALSE(ad->isShowing());
    EXPECT_FALSE(host.suspended());
    host.advanceSeconds(1.0);
    EXPECT_GT(host.time().timeAsDouble(), gameTime);
    EXPECT_GT(piece->updates, updates);
    EXPECT_TRUE(piece->delayedCallRan);
    EXPECT_GT(tune->time(), tuneTime);
    EXPECT_TRUE(piece->keysSeen.empty()) << "the key that closed the ad is the ad's";
}

TEST_F(AdSuspensionTest, EscapeEnterAndEitherPadButtonCloseTheAdOnceItsCloseButtonOpens) {
    const struct {
        const char* name;
        Key key;
    } keys[] = {{"Escape", Key::Escape},
                {"Enter", Key::Return},
                {"pad A", engine::joystickButtonKey(0)},
                {"pad B", engine::joystickButtonKey(1)}};
    for (const auto& c : keys) {
        auto ad = showInterstitial();
        auto* overlay = local->overlays().overlayFor<kits::ads::InterstitialOverlay>(*ad);
        ASSERT_NE(overlay, nullptr) << c.name;
        // The first press comes while the close button is still waiting and must change nothing;
        // the same key after the wait closes the ad.
        testsupport::pressKey(host, c.key);
        host.advanceFrames(1);
        EXPECT_TRUE(ad->isShowing()) << c.name << " before the wait is over";
        waitForTheCloseButton();
        testsupport::pressKey(host, c.key);
        host.advanceFrames(2);
        EXPECT_FALSE(ad->isShowing()) << c.name;
        // The overlay has to be gone as well, so that the next key is tried on an ad of its own.
        EXPECT_EQ(local->overlays().count(), 0u) << c.name;
    }
    EXPECT_TRUE(piece->keysSeen.empty()) << "no key meant for an ad reached the game";
}

TEST_F(AdSuspensionTest, AKeyHeldThroughTheCloseDoesNotReachTheGameAfterwards) {
    auto ad = showInterstitial();
    waitForTheCloseButton();
    auto& input = host.service<engine::Input>();
    // Set down and left down, unlike pressKey(). The first frames close the ad and the rest run
    // the game with the key still held.
    input.setKey(Key::Escape, true);
    host.advanceFrames(5);
    EXPECT_FALSE(ad->isShowing());
    EXPECT_TRUE(piece->keysSeen.empty()) << "held on from the ad, it counts as released for the game";
    // The key has to come up, and a frame has to see it up, before another press counts as new for
    // the game.
    input.setKey(Key::Escape, false);
    host.advanceFrames(1);
    testsupport::pressKey(host, Key::Escape);
    EXPECT_FALSE(piece->keysSeen.empty()) << "a new press is the game's again";
}

TEST_F(AdSuspensionTest, ABannerDoesNotSuspendTheGame) {
    auto banner = network->createBanner("pp-banner", kits::ads::AdSize::smartBanner(), kits::ads::AdPosition::Top);
    banner->load(AdRequest::Builder().build());
    ASSERT_TRUE(host.advanceUntil([&] { return banner->isLoaded(); }, 2.0));
    banner->show();
    const int updates = piece->updates;
    host.advanceFrames(10);
    EXPECT_FALSE(host.suspended());
    // Exactly one update for each of the ten frames, so the banner did not hold up even one.
    EXPECT_EQ(piece->updates, updates + 10);
}

} // namespace
