/*
 * Drives the main menu around two pieces of state: isPress, which keeps the exit dialog and the
 * policy panel from opening over each other, and the saved consent value, which decides whether
 * ads start on entry or the policy panel opens first. Accepting the policy or answering the
 * consent panel saves that value and starts the ads at once.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/SceneNames.h"
#include "game/effects/FadeScript.h"
#include "game/menus/MenuScreen.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ParentalGate.h"
#include "game/services/MobAdsNetwork.h"

namespace {
// Null while there is no ad network object, so callers test it before each use.
MobAdsNetwork* ads() { return MobAdsNetwork::instance.get(); }
} // namespace

void MainMenu::start() {
    menus::ResumeNormalPlay(host());
    isPress = false;
    menus::MusicToFullVolume(host(), "MainMenu");
    SetFade();
    if (_PlayerPrefs::GetConsent() != 0) {
        if (ads()) ads()->InitializeAds();
    } else {
        // Set along with the panel, so the back key cannot open the exit dialog over the policy.
        isPress = true;
        if (policy) policy->setActive(true);
        _PlayerPrefs::Store().setInt("ConsentSet", 1);
    }
    menus::KeepScreenAwake(host());
}

void MainMenu::update() {
    if (host().service<engine::Input>().getKey(engine::Key::Escape)) BtnExit();
}

void MainMenu::onApplicationQuit() { AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame); }

void MainMenu::PlayClick() {
    if (click) click->play();
}

// update calls this on every frame that reports the key; the flag lets only the first call through
// until BtnNo clears it.
void MainMenu::BtnExit() {
    if (isPress) return;
    isPress = true;
    if (Dailog) Dailog->setActive(true);
}

void MainMenu::BtnYes() {
    PlayClick();
    host().service<engine::PlatformServices>().app().quit();
}

void MainMenu::BtnNo() {
    PlayClick();
    isPress = false;
    if (Dailog) Dailog->setActive(false);
}

void MainMenu::BtnPlay() {
    PlayClick();
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
    host().scenes().loadScene(game::kLevelSelectionScene);
}

void MainMenu::BtnPrivacyPolicy() {
    if (isPress) return;
    PlayClick();
    isPress = true;
    if (policy) policy->setActive(true);
}

void MainMenu::BtnSiteLink() {
    PlayClick();
    auto& platform = host().service<engine::PlatformServices>();
    ParentalGate::OpenOutsideLink(platform.settings().privacyPolicySite + "/privacy-policy.html");
}

// Once consent is saved, later entries into the menu skip the policy panel and start the ads
// directly.
void MainMenu::BtnAccept() {
    PlayClick();
    isPress = false;
    _PlayerPrefs::SetPolicy(1);
    _PlayerPrefs::SetConsent(1);
    if (policy) policy->setActive(false);
    if (ads()) ads()->InitializeAds();
}

// Saves nothing, so if consent is still 0 the policy panel opens again the next time the menu
// starts.
void MainMenu::BtnDecline() {
    PlayClick();
    isPress = false;
    if (policy) policy->setActive(false);
}

// Consent becomes 1 for either answer, since it only records that the question was answered; the
// choice itself goes into "ConsentSet", 1 for agree and 0 for no thanks.
void MainMenu::AnswerConsent(int consentSet) {
    PlayClick();
    if (consent) consent->setActive(false);
    isPress = false;
    _PlayerPrefs::SetConsent(1);
    _PlayerPrefs::Store().setInt("ConsentSet", consentSet);
    if (ads()) ads()->InitializeAds();
}

void MainMenu::BtnAgree() { AnswerConsent(1); }
void MainMenu::BtnNothanks() { AnswerConsent(0); }

void MainMenu::RateUs() {
    PlayClick();
    _PlayerPrefs::SetRateUs(1);
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::Rateus);
    if (ads()) ads()->RateUs();
}

void MainMenu::LoadBanner() {
    if (ads()) ads()->showBanner();
}

void MainMenu::SetFade() {
    if (FadeScript::Static) FadeScript::Static->FadeOut();
}
