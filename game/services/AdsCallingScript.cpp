/*
 * Passes the panel's calls on to the shared ad facade, and asks for no ad while there is no
 * instance. A rewarded request hands over two callbacks; each outcome comes back through one of
 * them, raises its counter and rewrites the matching text if one is assigned.
 */
#include "game/services/AdsCallingScript.h"

#include <string>

#include "game/services/MobAdsNetwork.h"

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
    if (successCount) successCount->setText("0");
    if (failCOunt) failCOunt->setText("0");
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    if (!MobAdsNetwork::instance) return;
    // The outcome can arrive well after the tap, so the callbacks hold a reference and test it
    // before use; a raw pointer would dangle once the panel is gone.
    engine::Ref<AdsCallingScript> self(this);
    MobAdsNetwork::instance->ShowRewardedAd(
        [self] {
            if (self) self->RewardSuccessfull();
        },
        [self] {
            if (self) self->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    if (successCount) successCount->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    if (failCOunt) failCOunt->setText(std::to_string(fails));
}
