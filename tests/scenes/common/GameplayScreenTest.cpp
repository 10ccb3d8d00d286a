// The gameplay screen in the car scene: how a level starts, pause and resume, replay, menu,
// next, the control-scheme popup, and the report when the app quits.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/TimeHandler.h"
#include "game/services/MobAdsNetwork.h"
#include "kits/vehicles/VehicleSettings.h"
#include "scenes/common/GameplayScreen.h"
#include "tests/scenes/car/CarSceneKit.h"

using namespace engine;
using namespace scenetest;
using testsupport::GameTestHost;

namespace {

// Opens levels, presses the screen's buttons by object name, and checks time scale, sound, visible
// popups and reported events against each other. GamePlayScript::Static stands for the screen of
// the loaded scene and GameManager holds the clock, rings and result, so both must be read again
// after a replay. The reports helper counts events that carry a parameter key, and an empty value
// accepts whatever was sent with it. Host seconds go on passing at time scale 0, which lets the
// tests tell frozen play from waits in real time.
int reports(GameTestHost& host, const std::string& key, const std::string& value = "") {
    int n = 0;
    for (const auto& e : host.reported()) {
        auto it = e.parameters.find(key);
        if (it != e.parameters.end() && (value.empty() || it->second == value)) ++n;
    }
    return n;
}

bool paused(Host& host) { return host.service<Audio>().paused(); }

TEST(GameplayScreenTest, ALevelStartsQuietlyWithItsInterfaceUnlessItIsARace) {
    struct Case {
        int level;
        bool interface;
    };
    // Level 6 is the race case, where the in-play interface, the controls and the texture button
    // stay hidden at the start.
    for (const Case c : {Case{1, true}, Case{6, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameTestHost host;
        // Sound is paused beforehand, so the check after opening proves that starting a level
        // lifts a pause left by whatever came before.
        host.service<Audio>().setPause(true);
        openCarLevel(host, c.level);
        EXPECT_FALSE(paused(host));
        EXPECT_FLOAT_EQ(named(host, "AudioSource")->getComponent<AudioSource>()->volume(), 0.1f);
        EXPECT_EQ(reports(host, "GamePlayStartWithLevel", std::to_string(c.level)), 1);
        EXPECT_EQ(host.platform->app().sleepTimeout(), AppServices::NeverSleep);
        EXPECT_EQ(shown(host, "InPlay"), c.interface);
        EXPECT_EQ(shown(host, "Controls"), c.interface);
        EXPECT_EQ(shown(host, "BtnTexture"), c.interface);
        for (const char* popup : {"PausePopup", "FailPopup", "CompletePopup", "AllCompletePopup", "RatePopup",
                                  "SettingsPopup", "Loading", "LoadingAd"})
            EXPECT_FALSE(shown(host, popup)) << popup;
    }
}

TEST(GameplayScreenTest, PauseFreezesTheLevelAndResumeGoesBackToNormalSpeed) {
    GameTestHost host;
    openCarLevel(host, 1);
    // The key stays held through the pause, so the unchanged position further down shows that the
    // pause stopped the car, not a released key.
    host.service<Input>().setKey(Key::UpArrow, true);
    host.advanceSeconds(1);
    host.time().setTimeScale(1.3f); // as a race's raised speed would be
    tap(host, "BtnPause");
    EXPECT_FLOAT_EQ(host.time().timeScale(), 0);
    EXPECT_TRUE(paused(host));
    EXPECT_TRUE(shown(host, "PausePopup"));
    EXPECT_FALSE(named(host, "gas")->activeSelf()) << "the car scene hides gas";
    EXPECT_FALSE(shown(host, "InPlay"));
    EXPECT_EQ(reports(host, "PauseClicked"), 1);
    // Clock and position are taken after the pause has begun, so they can be compared exactly with
    // the values two host seconds later.
    const float clock = GameManager::Instance().timeCounter;
    const Vec3 at = playerCar(host).transform().position();
    host.advanceSeconds(2);
    EXPECT_FLOAT_EQ(GameManager::Instance().timeCounter, clock) << "the clock stands still";
    EXPECT_EQ(playerCar(host).transform().position(), at);

    tap(host, "BtnResume");
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1) << "normal speed, not the race's";
    EXPECT_FALSE(paused(host));
    EXPECT_FALSE(shown(host, "PausePopup"));
    EXPECT_TRUE(shown(host, "gas"));
    EXPECT_TRUE(shown(host, "InPlay"));
    EXPECT_EQ(reports(host, "ResumedFromPause"), 1);
    host.advanceSeconds(0.5);
    // Half a second at normal speed adds about 0.5 to the clock. The limit of 0.4 leaves room for
    // frame steps.
    EXPECT_GT(GameManager::Instance().timeCounter, clock + 0.4f);
}

// Looking away from a running level pauses it as the pause button does; coming back leaves it
// paused, a paused or finished level stays as it is, and a menu is not touched.
TEST(GameplayScreenTest, LosingTheFocusPausesARunningLevelAsThePauseButtonDoes) {
    GameTestHost host;
    openCarLevel(host, 1);
    host.advanceSeconds(0.5);
    auto& focus = host.service<AppFocus>();
    focus.setFocused(false);
    EXPECT_FLOAT_EQ(host.time().timeScale(), 0);
    EXPECT_TRUE(paused(host));
    EXPECT_TRUE(shown(host, "PausePopup"));
    EXPECT_FALSE(shown(host, "InPlay"));
    EXPECT_EQ(reports(host, "PauseClicked"), 1) << "the pause button's own operation ran";
    focus.setFocused(true);
    EXPECT_TRUE(shown(host, "PausePopup")) << "the player resumes when ready";
    focus.setFocused(false);
    EXPECT_EQ(reports(host, "PauseClicked"), 1) << "already paused";
    tap(host, "BtnResume");
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1);

    // The focus was left lost above, so it is given back first to make the next loss a real
    // change.
    focus.setFocused(true);
    GamePlayScript::Static->LevelWin();
    focus.setFocused(false);
    EXPECT_FALSE(shown(host, "PausePopup")) << "a finished level shows its result, not the pause";
}

TEST(GameplayScreenTest, LosingTheFocusInAMenuChangesNothing) {
    GameTestHost host;
    scenetest::open(host, scenes::kLevelSelection);
    // The same signal that pauses a running level must leave speed, scene and sound alone when no
    // level is open.
    host.service<AppFocus>().setFocused(false);
    host.advanceFrames(2);
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1);
    EXPECT_EQ(host.scenes().activeSceneName(), scenes::kLevelSelection);
    EXPECT_FALSE(paused(host));
}

TEST(GameplayScreenTest, GasIsLeftAloneOutsideTheCarScene) {
    GameTestHost host;
    scenes::registerGameScenes(host.scenes().registry());
    // This scene holds the gameplay screen under a name of its own, which separates what the
    // screen does from what it does only in the car scene.
    host.scenes().registry().add("ScreenOnly", 7, [](Host& h) { scenes::buildGameplayScreen(h); });
    // The scene is loaded directly here, so the level number has to be set before the load.
    _PlayerPrefs::SetCurrentLevelNumber(2);
    host.scenes().loadScene("ScreenOnly");
    host.advanceFrames(2);
    Object& gas = *named(host, "gas");
    tap(host, "BtnPause");
    EXPECT_TRUE(gas.activeSelf());
    // Switched off by hand during the pause: a resume that turned gas on regardless of the scene
    // would be caught by the last check.
    gas.setActive(false);
    tap(host, "BtnResume");
    EXPECT_FALSE(gas.activeSelf());
}

TEST(GameplayScreenTest, PauseAfterTheEndOnlyFreezesAndTheResultButtonsRestoreTheSpeed) {
    GameTestHost host;
    openCarLevel(host, 1);
    GamePlayScript::Static->LevelFail();
    host.advanceFrames(2);
    EXPECT_FALSE(shown(host, "BtnPause")) << "the in-play interface is gone; the operation can still come (back key)";
    // After the end the operation skips the popup and the report but still stops time and sound.
    GamePlayScript::Static->BtnPause();
    EXPECT_FALSE(shown(host, "PausePopup"));
    EXPECT_EQ(reports(host, "PauseClicked"), 0);
    EXPECT_FLOAT_EQ(host.time().timeScale(), 0);
    EXPECT_TRUE(paused(host));
    // Time stands at 0 from the pause above. Replay has to set it back to 1, or the next level
    // would begin frozen.
    tap(host, "BtnFailReplay");
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1);
}

TEST(GameplayScreenTest, ReplayStartsTheSameLevelAfreshWithANewScreen) {
    GameTestHost host;
    openCarLevel(host, 4);
    // Kept as a Ref, so that it turns empty when the old screen is destroyed and can be tested for
    // that after the reload.
    Ref<GamePlayScript> before = GamePlayScript::Static;
    CourseDriver driver = driverFor(host, 4);
    // At least two rings are collected first, otherwise the count of 0 after the replay would
    // prove nothing.
    driver.driveUntil([] { return GameManager::Instance().ringsCollected >= 2; }, 20);
    driver.release();
    tap(host, "BtnPause");
    tap(host, "BtnPauseReplay");
    EXPECT_EQ(reports(host, "LevelRestarted", "4"), 1);
    host.advanceFrames(2);
    EXPECT_EQ(host.scenes().activeSceneName(), "RC Car OI");
    EXPECT_FALSE(before) << "the old screen went with its scene";
    ASSERT_TRUE(GamePlayScript::Static);
    EXPECT_FALSE(GamePlayScript::Static->once);
    EXPECT_FLOAT_EQ(host.time().timeScale(), 1);
    EXPECT_EQ(GameManager::Instance().ringsCollected, 0);
    // Only a few frames have run since the reload, so a clock that had carried over from the drive
    // would exceed this.
    EXPECT_LT(GameManager::Instance().timeCounter, 0.1f);
    EXPECT_FALSE(GameManager::Instance().win || GameManager::Instance().gameover);
    EXPECT_TRUE(shown(host, "Level4"));
    EXPECT_NEAR(playerCar(host).transform().position().z, -40, 0.1f) << "back at the start";
}

TEST(GameplayScreenTest, MenuWaitsRealTimeForTheAdvertAndTheMainMenu) {
    struct Case {
        NetworkReachability network;
        const char* panel;
    };
    // The network state picks the waiting panel: the advert's when a network is reachable, the
    // plain loading one when it is not.
    for (const Case c : {Case{NetworkReachability::ReachableViaLocalAreaNetwork, "LoadingAd"},
                         Case{NetworkReachability::NotReachable, "Loading"}}) {
        SCOPED_TRACE(c.panel);
        GameTestHost host(c.network);
        openCarLevel(host, 1);
        // The facade the main menu leaves running.
        Object& ads = host.createObject("MobAdsNetwork");
        MobAdsNetwork& facade = ads.addComponent<MobAdsNetwork>();
        ads.dontDestroyOnLoad();
        // Hides the banner first, so that its later change to Show can only come from the menu
        // button's wait.
        facade.HideBanner();
        tap(host, "BtnPause");
        tap(host, "BtnPauseMenu");
        EXPECT_FLOAT_EQ(host.time().timeScale(), 1);
        EXPECT_TRUE(shown(host, c.panel));
        host.time().setTimeScale(0); // real time runs on regardless
        // The steps fall on both sides of two moments. 1.9 and 2.1 seconds enclose the banner's
        // return at 2, and 3.9 and 4.1 enclose the move to the main menu at 4.
        host.advanceSeconds(1.9);
        EXPECT_EQ(facade.statusOfBanner, BannerStatus::Hide);
        host.advanceSeconds(0.2);
        EXPECT_EQ(facade.statusOfBanner, BannerStatus::Show) << "the banner is wished back after 2 s";
        host.advanceSeconds(1.8);
        EXPECT_EQ(host.scenes().activeSceneName(), "RC Car OI");
        EXPECT_EQ(reports(host, "MovedToMainMenuFromGameplay"), 0);
        host.advanceSeconds(0.2);
        EXPECT_EQ(host.scenes().activeSceneName(), "0_MainMenu");
        EXPECT_EQ(reports(host, "MovedToMainMenuFromGameplay"), 1);
    }
}

TEST(GameplayScreenTest, NextGoesToTheLevelSelectionAtOnce) {
    GameTestHost host;
    openCarLevel(host, 1);
    GamePlayScript::Static->LevelWin();
    host.advanceSeconds(0.2);
    tap(host, "BtnNext");
    // Checked straight after the tap, with none of the seconds of waiting that the way to the main
    // menu has.
    EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
}

TEST(GameplayScreenTest, TheSettingsPopupChoosesTheSchemeAndAReplayForgetsIt) {
    GameTestHost host;
    openCarLevel(host, 1);
    auto& settings = *named(host, "VehicleSettings")->getComponent<kits::vehicles::VehicleSettings>();
    // The screen of the scene loaded now (a replay makes a new one).
    auto images = [] {
        const GamePlayScript& screen = *GamePlayScript::Static;
        std::vector<int> out;
        // Turns the sprite on each scheme button back into its index among the screen's six
        // textures. A sprite that is not among them adds nothing, so the list comes out short and
        // the comparison fails.
        for (const auto& button : screen.btnControls) {
            const SpritePtr& sprite = button->getComponent<Image>()->sprite();
            for (int i = 0; i < 6; ++i)
                if (screen.textures[static_cast<std::size_t>(i)] == sprite) out.push_back(i);
        }
        return out;
    };
    struct Case {
        const char* button;
        int style;
        std::vector<int> images;
        bool steerButtons;
        bool wheel;
    };
    // Each button has two textures, the even index when chosen and the odd one when not: 0 and 1
    // for touch, 2 and 3 for steering, 4 and 5 for tilt. Tilt therefore gives 1, 3, 4. It is
    // listed twice because choosing the current scheme again must change nothing.
    const std::vector<Case> cases = {{"BtnTilt", 1, {1, 3, 4}, false, false},
                                     {"BtnTilt", 1, {1, 3, 4}, false, false},
                                     {"BtnSteering", 2, {1, 2, 5}, false, true},
                                     {"BtnTouch", 0, {0, 3, 5}, true, false}};
    EXPECT_EQ(images(), (std::vector<int>{0, 3, 5}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tap(host, "BtnSetting");
        EXPECT_TRUE(shown(host, "SettingsPopup"));
        const float clock = GameManager::Instance().timeCounter;
        host.advanceSeconds(0.5);
        EXPECT_GT(GameManager::Instance().timeCounter, clock) << "the game runs behind the popup";
        tap(host, c.button);
        EXPECT_FALSE(shown(host, "SettingsPopup"));
        EXPECT_EQ(settings.mobileControlStyle, c.style);
        EXPECT_EQ(images(), c.images);
        EXPECT_EQ(shown(host, "Left"), c.steerButtons);
        EXPECT_EQ(shown(host, "Right"), c.steerButtons);
        EXPECT_EQ(shown(host, "SteeringWheel"), c.wheel);
        EXPECT_TRUE(shown(host, "Gas"));
        EXPECT_TRUE(shown(host, "Brake"));
    }
    tap(host, "BtnSetting");
    // Leaves the default scheme before the replay, so that style 0 afterwards shows a reset.
    tap(host, "BtnTilt");
    tap(host, "BtnPause");
    tap(host, "BtnPauseReplay");
    host.advanceFrames(2);
    // Looked up again, because the reference taken at the top belongs to the scene that the replay
    // replaced.
    EXPECT_EQ(named(host, "VehicleSettings")->getComponent<kits::vehicles::VehicleSettings>()->mobileControlStyle, 0);
    EXPECT_EQ(images(), (std::vector<int>{0, 3, 5}));
    EXPECT_TRUE(shown(host, "Left"));
}

TEST(GameplayScreenTest, TheSettingsPopupSwitchesTheGraphicsBetweenSmoothAndFast) {
    GameTestHost host;
    // Set before the level opens, so the caption has to follow the level already in force and not
    // a default.
    host.service<GraphicsQuality>().setLevel(QualityLevel::Fast); // as the window measured it
    openCarLevel(host, 1);
    auto caption = [&host] { return named(host, "BtnGraphics")->getComponentInChildren<Text>()->text(); };
    tap(host, "BtnSetting");
    EXPECT_EQ(caption(), "Graphics: Fast");
    // A level set by the program is not a choice by the player, so there is nothing to take until
    // the button is pressed.
    EXPECT_FALSE(host.service<GraphicsQuality>().takeChoice().has_value()) << "nothing chosen yet";
    tap(host, "BtnGraphics");
    EXPECT_EQ(caption(), "Graphics: Smooth");
    // Taking the choice also clears it, which is why the same call on the next line comes back
    // empty.
    EXPECT_EQ(host.service<GraphicsQuality>().takeChoice(), QualityLevel::Smooth);
    EXPECT_FALSE(host.service<GraphicsQuality>().takeChoice().has_value()) << "taken once";
    tap(host, "BtnGraphics");
    EXPECT_EQ(caption(), "Graphics: Fast");
    EXPECT_EQ(host.service<GraphicsQuality>().level(), QualityLevel::Fast);
    EXPECT_TRUE(shown(host, "SettingsPopup")) << "the popup stays for the driving choice";
}

TEST(GameplayScreenTest, QuittingDuringALevelIsReported) {
    GameTestHost host;
    openCarLevel(host, 1);
    // The level is still running, and the report has to be recorded by the time quit returns.
    host.quit();
    EXPECT_EQ(reports(host, "QuitedGame"), 1);
}

} // namespace
