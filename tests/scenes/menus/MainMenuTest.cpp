// The main menu scene end to end: the privacy question, consent, the exit dialog, rating, Play.
#include <gtest/gtest.h>
#include "tests/support/ParentalGateAnswer.h"

#include <filesystem>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/SqlitePreferences.h"
#include "game/menus/MainMenu.h"
#include "game/progress/_PlayerPrefs.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::named;
using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

// The process id in the folder name keeps test runs that overlap apart; within one run each test
// needs its own file name. SQLite's -wal and -shm companions are removed too, as they could carry
// data of an earlier database. Removing a file that does not exist is no error.
std::filesystem::path freshStoreFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("pp-menu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

// As the lookups are not checked, the main menu scene must be open first.
MainMenu& menuOf(Host& host) { return *named(host, "MainMenu")->getComponent<MainMenu>(); }

TEST(MainMenuTest, FirstStartAsksThePrivacyQuestionAndStartsNoAds) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    EXPECT_TRUE(shown(host, "Policy"));
    // ConsentSet becomes 1 as soon as the menu opens, before any answer, while Consent stays 0. So
    // ConsentSet alone does not show that the player has answered.
    EXPECT_EQ(host.prefs().getInt("ConsentSet"), 1);
    EXPECT_TRUE(host.prefs().hasKey("ConsentSet"));
    EXPECT_EQ(_PlayerPrefs::GetConsent(), 0);
    testsupport::holdKey(host, Key::Escape, 5);
    EXPECT_FALSE(shown(host, "Dailog")) << "the back key opens no second panel";
    // Gives a delayed start of the ads time to show itself before the two checks that there was
    // none.
    host.advanceSeconds(10);
    EXPECT_FALSE(host.ads->initializationStarted());
    EXPECT_TRUE(host.ads->requests().empty());
    EXPECT_EQ(host.platform->app().sleepTimeout(), AppServices::NeverSleep);
    auto* music = named(host, "AudioSource")->getComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST(MainMenuTest, DecliningAsksAgainAtTheNextStartAndAcceptingStartsAds) {
    const auto file = freshStoreFile("decline.db");
    {
        // The inner block ends the first host together with its store before the same file is
        // opened again, so the second start sees only what was kept in the file.
        GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, std::make_unique<SqlitePreferences>(file));
        scenetest::open(host, scenes::kMainMenu);
        tap(host, "BtnDecline");
        EXPECT_FALSE(shown(host, "Policy"));
        EXPECT_EQ(_PlayerPrefs::GetConsent(), 0);
    }
    GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, std::make_unique<SqlitePreferences>(file));
    scenetest::open(host, scenes::kMainMenu);
    EXPECT_TRUE(shown(host, "Policy")) << "declined: the question comes back";
    tap(host, "BtnAccept");
    EXPECT_FALSE(shown(host, "Policy"));
    EXPECT_EQ(_PlayerPrefs::GetConsent(), 1);
    EXPECT_EQ(_PlayerPrefs::GetPolicy(), 1);
    EXPECT_EQ(host.prefs().getInt("ConsentSet"), 1) << "accepting keeps the automatic 1";
    EXPECT_TRUE(host.ads->initializationStarted());
    host.ads->completeInitialization();
    host.advanceFrames(2);
    // Must come before the loop, which would pass without checking anything if no request had been
    // made.
    ASSERT_FALSE(host.ads->requests().empty());
    // After acceptance with ConsentSet at 1, requests must carry no "npa" entry at all, rather
    // than one with another value.
    for (const auto& r : host.ads->requests()) EXPECT_EQ(r.extras.count("npa"), 0u);
}

// Consent and ConsentSet are separate: Consent decides whether the policy panel shows and ads
// start, while ConsentSet at 0 makes requests carry "npa" = "1". "No thanks" changes only the
// second.
TEST(MainMenuTest, NoThanksAfterAgreeMarksLaterRequestsNonPersonalised) {
    GameTestHost host;
    // Stored before the scene opens, so the menu starts as it does for a player who has already
    // answered.
    host.prefs().setInt("Consent", 1);
    host.prefs().setInt("ConsentSet", 1);
    scenetest::open(host, scenes::kMainMenu);
    EXPECT_FALSE(shown(host, "Policy"));
    EXPECT_TRUE(host.ads->initializationStarted()) << "answered before: ads start with the menu";
    tap(host, "BtnAdsChoice");
    ASSERT_TRUE(shown(host, "Consent"));
    tap(host, "BtnAgree");
    EXPECT_EQ(host.prefs().getInt("ConsentSet"), 1);
    tap(host, "BtnAdsChoice");
    tap(host, "BtnNothanks");
    EXPECT_FALSE(shown(host, "Consent"));
    EXPECT_EQ(host.prefs().getInt("ConsentSet"), 0);
    EXPECT_EQ(_PlayerPrefs::GetConsent(), 1);
    // Initialisation began when the menu opened but is completed only now, after the choice was
    // changed, so the requests that follow must reflect the final answer.
    host.ads->completeInitialization();
    host.advanceFrames(2);
    ASSERT_FALSE(host.ads->requests().empty());
    // at() throws when a request has no "npa" entry, which fails the test as well.
    for (const auto& r : host.ads->requests()) EXPECT_EQ(r.extras.at("npa"), "1");
}

TEST(MainMenuTest, TheBackKeyOpensTheExitDialogOnceAndNoAndYesAnswerIt) {
    GameTestHost host;
    host.prefs().setInt("Consent", 1);
    scenetest::open(host, scenes::kMainMenu);
    // The key stays down over several frames, and the dialog must still be open at the end instead
    // of being toggled by the repeats.
    testsupport::holdKey(host, Key::Escape, 10);
    EXPECT_TRUE(shown(host, "Dailog"));
    EXPECT_TRUE(menuOf(host).isPress);
    tap(host, "BtnPrivacyPolicy");
    EXPECT_FALSE(shown(host, "Policy")) << "a panel is open: the privacy button does nothing";
    tap(host, "BtnNo");
    EXPECT_FALSE(shown(host, "Dailog"));
    // After "No" the key must work again, so closing the dialog has to make the menu ready for a
    // new press.
    testsupport::pressKey(host, Key::Escape);
    EXPECT_TRUE(shown(host, "Dailog")) << "a new press opens it again";
    EXPECT_FALSE(host.quitRequested());
    tap(host, "BtnYes");
    host.runFrame(testsupport::kFrame);
    EXPECT_TRUE(host.quitRequested());
    bool reported = false;
    // Searches all events, since others may be reported around the quit; only the presence of the
    // parameter counts, not its value.
    for (const auto& e : host.reported())
        if (e.name == "MainMenu" && e.parameters.count("QuitedGame")) reported = true;
    EXPECT_TRUE(reported);
}

TEST(MainMenuTest, RateRemembersReportsAndOpensTheStorePage) {
    GameTestHost host;
    host.prefs().setInt("Consent", 1);
    scenetest::open(host, scenes::kMainMenu);
    tap(host, "BtnRateUs");
    // The rating is remembered on the tap itself, before the parental gate is answered.
    EXPECT_EQ(_PlayerPrefs::GetRateUs(), 1);
    EXPECT_TRUE(host.launcher->calls.empty()) << "the store waits for a grown-up";
    // The launcher gets its first call only after this answer. The link is then read as the last
    // argument of the last call.
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    ASSERT_FALSE(host.launcher->calls.empty());
    // The store's own link, which a computer opens as the store's web page.
    EXPECT_EQ(host.launcher->calls.back().back(),
              host.platform->settings().storeWebHost + host.platform->settings().packageName);
    ASSERT_FALSE(host.reported().empty());
    EXPECT_EQ(host.reported().back().name, "MainMenu");
    EXPECT_EQ(host.reported().back().parameters.count("Rateus"), 1u);
}

// Nothing is stored, so the policy panel with its link is already open when the scene starts.
TEST(MainMenuTest, ThePolicyLinkOpensThePolicyPageOfTheSite) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    tap(host, "BtnSiteLink");
    EXPECT_TRUE(host.launcher->calls.empty()) << "the page waits for a grown-up";
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    ASSERT_FALSE(host.launcher->calls.empty());
    EXPECT_EQ(host.launcher->calls.back().back(), host.platform->settings().privacyPolicySite + "/privacy-policy.html");
}

TEST(MainMenuTest, PlayLoadsTheLevelSelectionEvenWithThePolicyPanelOpen) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    ASSERT_TRUE(shown(host, "Policy"));
    // The open panel covers the menu, so the operation is called as a binding would.
    menuOf(host).BtnPlay();
    host.runFrame(testsupport::kFrame);
    EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
    // Playing past the open panel is not an answer: Consent stays 0.
    EXPECT_EQ(_PlayerPrefs::GetConsent(), 0);
    EXPECT_EQ(host.reported().front().parameters.count("PlayButtonClicked"), 1u);
}

TEST(MainMenuTest, ReturningPausedFromGameplayRunsAtNormalSpeedWithSound) {
    GameTestHost host;
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(scenes::kCar);
    // Leaves the game as a paused level would: time stopped and sound paused. Both are held by the
    // host and not by a scene, so loading the menu has to end with speed 1 and sound on.
    host.time().setTimeScale(0);
    host.service<Audio>().setPause(true);
    host.scenes().loadScene(scenes::kMainMenu);
    // The checks come after one frame in the menu, not straight after the load call.
    host.runFrame(testsupport::kFrame);
    EXPECT_EQ(host.time().timeScale(), 1.0f);
    EXPECT_FALSE(host.service<Audio>().paused());
}

} // namespace
