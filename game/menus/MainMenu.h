// The main menu: Play, the exit dialog on the back key, the privacy-policy panel, the consent
// panel for personalised ads and the rate button. It starts advertising once the privacy
// question has been answered, and from then on at every entry into the menu.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Dailog;
    engine::Ref<engine::Object> policy;
    engine::Ref<engine::Object> consent;
    engine::Ref<engine::AudioSource> click;
    // True while the exit dialog or the policy panel is open.
    bool isPress = false;

    void BtnPlay();
    void BtnPrivacyPolicy();
    void BtnSiteLink();
    void BtnAccept();
    void BtnDecline();
    void BtnAgree();
    void BtnNothanks();
    void RateUs();
    void BtnYes();
    void BtnNo();
    void BtnExit();
    void SetFade();
    void LoadBanner();

protected:
    // Before the first frame: normal speed and sound, the fade, the privacy question or ads.
    void start() override;
    // The back key opens the exit dialog.
    void update() override;
    void onApplicationQuit() override;

private:
    void PlayClick();
    void AnswerConsent(int consentSet);
};
