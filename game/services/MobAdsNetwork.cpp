/*
 * Runs the game's banner, interstitial and rewarded ads behind one facade that outlives scene
 * changes. InitializeAds applies the stored consent and starts the network; the completion
 * callback sets `initialized` and loads the kinds in use. Each load creates a new ad object,
 * subscribes its handlers and only then sends the request, so the handlers are in place before an
 * event can come. Handlers lead back into the same methods: a loaded banner is shown or hidden as
 * last asked, and a closed interstitial or rewarded ad loads its successor. Unit ids are read at
 * each load, so they have to be set by then.
 */
#include "game/services/MobAdsNetwork.h"

#include "game/services/ParentalGate.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/progress/_PlayerPrefs.h"
#include "kits/ads/AdNetwork.h"
#include "kits/ads/BannerView.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/InitializationStatus.h"
#include "kits/ads/Reward.h"
#include "kits/ads/RewardedAd.h"

using engine::Log;

namespace {
// Handlers reach the facade through a Ref, so an ad event that outlives it does nothing.
template <class... Args>
auto forward(engine::Ref<MobAdsNetwork> self, void (MobAdsNetwork::*handler)(Args...)) {
    return [self, handler](Args... args) {
        if (MobAdsNetwork* facade = self.get()) (facade->*handler)(args...);
    };
}
} // namespace

// Ads already created keep the unit they were made with; new ids count from the next load.
void MobAdsNetwork::ApplySettings(const engine::Settings& settings) {
    BannerID = settings.bannerAdUnit;
    RewardedVideoId = settings.rewardedAdUnit;
    InterstitialIds = settings.interstitialAdUnits;
    PackageName = settings.packageName;
}

void MobAdsNetwork::DiscardSharedAds() {
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
}

// The first facade to wake becomes the shared instance and is kept across scene loads; a later one
// destroys its own object, so a scene that contains another copy does not replace the first.
void MobAdsNetwork::awake() {
    if (!instance) {
        object().dontDestroyOnLoad();
        instance = engine::Ref<MobAdsNetwork>(this);
    } else {
        host().destroy(object());
    }
}

void MobAdsNetwork::start() {
    if (instance && instance->initialized) return;
    if (PackageName.empty())
        Log::error("Enter a valid package name in inspector view!");
    else
        Log::info("Package Name IS :" + PackageName);
}

kits::ads::AdNetwork& MobAdsNetwork::network() { return host().service<kits::ads::AdNetwork>(); }

// Tells only that some network route exists, not that the ad servers answer, so a load can still
// fail afterwards.
bool MobAdsNetwork::online() {
    return host().service<engine::PlatformServices>().app().internetReachability() !=
           engine::NetworkReachability::NotReachable;
}

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    if (!online()) {
        // Offline, the attempt is put off: the sequence waits and calls this method again, until a
        // network is found.
        startSequence(InitializeWithTimeDelay());
        return;
    }
    auto& store = _PlayerPrefs::Store();
    auto& ads = network();
    // Consent is handed over before initialize, so it is in place when the network starts. Without
    // a stored answer the privacy settings are left untouched.
    if (store.hasKey("ConsentSet")) {
        const bool consent = store.getInt("ConsentSet") == 1;
        auto& privacy = ads.mediationPrivacy();
        privacy.setRestrictDataCollection(!consent);
        privacy.setHasUserConsent(consent);
        privacy.setGdprConsent(consent);
        privacy.setGdpr(consent, consent ? "1" : "0");
    }
    engine::Ref<MobAdsNetwork> self(this);
    ads.initialize([self](const kits::ads::InitializationStatus&) {
        if (MobAdsNetwork* facade = self.get()) facade->InitializationComplete();
    });
    ads.setAppPauseOnBackground(true);
}

void MobAdsNetwork::InitializationComplete() {
    // Set before the loads because showBanner shows an existing view only when `initialized` is
    // true; a banner that loaded at once would otherwise stay unshown.
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // LoadInterstitial(0) does not move the counter, so it is set to the unit just loaded; the
    // next rotation then takes unit 1, or 0 again if there is only one.
    interstitialCounter = 0;
}

engine::Sequence MobAdsNetwork::InitializeWithTimeDelay() {
    // While one retry is waiting, further calls end here, so repeated InitializeAds calls offline
    // do not pile up retries.
    if (initializedCalled) {
        co_await engine::waitRealSeconds(0);
        co_return;
    }
    initializedCalled = true;
    // Counts real time, so the retry also comes while game time is stopped.
    co_await engine::waitRealSeconds(5);
    // Cleared before the call, because InitializeAds may start this sequence again if still
    // offline; with the flag set, that one would give up and the retries would end.
    initializedCalled = false;
    InitializeAds();
}

kits::ads::AdRequest MobAdsNetwork::CreateAdRequest() {
    kits::ads::AdRequest::Builder builder;
    builder.addKeyword("game");
    // The extra "npa" = "1" asks for non-personalised ads. It is sent unless the stored answer is
    // exactly 1, so a refusal gets it too.
    if (_PlayerPrefs::Store().getInt("ConsentSet") != 1) builder.addExtra("npa", "1");
    return builder.build();
}

// Banner

void MobAdsNetwork::loadBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = network().createBanner(BannerID, kits::ads::AdSize::smartBanner(), kits::ads::AdPosition::Top);
    engine::Ref<MobAdsNetwork> self(this);
    bannerView->onAdLoaded.subscribe(forward(self, &MobAdsNetwork::HandleAdLoaded));
    bannerView->onAdFailedToLoad.subscribe(forward(self, &MobAdsNetwork::HandleAdFailedToLoad));
    bannerView->onAdOpened.subscribe(forward(self, &MobAdsNetwork::HandleAdOpened));
    bannerView->onAdClosed.subscribe(forward(self, &MobAdsNetwork::HandleAdClosed));
    bannerView->onAdLeftApplication.subscribe(forward(self, &MobAdsNetwork::HandleAdLeftApplication));
    bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::HandleAdLoaded() {
    Log::info("HandleAdLoaded event received");
    // The game may have changed its mind while the banner was loading. HideBanner called in that
    // time leaves the status at Hide, and the banner is hidden on arrival.
    if (statusOfBanner == BannerStatus::Hide)
        HideBanner();
    else
        showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { Log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { Log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { Log::info("HandleAdLeftApplication event received"); }

void MobAdsNetwork::showBanner() {
    // Recorded first, so that when a missing view has to be loaded, HandleAdLoaded finds Show and
    // calls back here to show it.
    statusOfBanner = BannerStatus::Show;
    if (!bannerView)
        loadBanner();
    else if (initialized)
        bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    // The wish is kept even if there is no view to hide yet; HandleAdLoaded acts on it later.
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->hide();
}

// Interstitials

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        // With no unit the rotation has nowhere to go; without this check the two overloads
        // would call each other for ever.
        Log::error("MobAdsNetwork: InterstitialIds is empty, no interstitial to load");
        return;
    }
    // An id out of range falls back to the rotation, which always passes a valid index, so the two
    // overloads call each other at most once. With three units and the counter at 0, id 7 loads
    // unit 1.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = network().createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
    engine::Ref<MobAdsNetwork> self(this);
    interstitial->onAdLoaded.subscribe(forward(self, &MobAdsNetwork::HandleInterstitialLoaded));
    interstitial->onAdFailedToLoad.subscribe(forward(self, &MobAdsNetwork::HandleInterstitialFailedToLoad));
    interstitial->onAdOpened.subscribe(forward(self, &MobAdsNetwork::HandleInterstitialOpened));
    interstitial->onAdClosed.subscribe(forward(self, &MobAdsNetwork::HandleInterstitialClosed));
    interstitial->onAdLeftApplication.subscribe(forward(self, &MobAdsNetwork::HandleInterstitialLeftApplication));
    interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    // An empty list is refused by LoadInterstitial(int), which this ends in.
    interstitialCounter += 1;
    // With three units the counter runs 0, 1, 2 and then from 3 back to 0.
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size()) || interstitialCounter < 0)
        interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    // Nothing is shown by this call: it starts loading the next unit, and a later call can show
    // it.
    if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialClosed() {
    Log::info("HandleInterstitialClosed event received");
    if (interstitial) interstitial->clearHandlers();
    LoadInterstitial();
}

// Does not load again, so a failing network is not asked in a loop. The next ShowInterstitial
// finds no loaded ad and moves on to the next unit.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
    if (interstitial) interstitial->clearHandlers();
}

void MobAdsNetwork::HandleInterstitialLoaded() { Log::info("HandleInterstitialLoaded event received"); }
void MobAdsNetwork::HandleInterstitialOpened() { Log::info("HandleInterstitialOpened event received"); }
void MobAdsNetwork::HandleInterstitialLeftApplication() {
    Log::info("HandleInterstitialLeftApplication event received");
}

// Rewarded ads

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewardedAd = network().createRewardedAd(RewardedVideoId);
    engine::Ref<MobAdsNetwork> self(this);
    rewardedAd->onAdLoaded.subscribe(forward(self, &MobAdsNetwork::HandleRewardedAdLoaded));
    rewardedAd->onAdFailedToLoad.subscribe(forward(self, &MobAdsNetwork::HandleRewardedAdFailedToLoad));
    rewardedAd->onAdOpening.subscribe(forward(self, &MobAdsNetwork::HandleRewardedAdOpening));
    rewardedAd->onAdFailedToShow.subscribe(forward(self, &MobAdsNetwork::HandleRewardedAdFailedToShow));
    // The reward's type and amount are dropped; the caller learns only that it was earned.
    rewardedAd->onUserEarnedReward.subscribe([self](const kits::ads::Reward&) {
        if (MobAdsNetwork* facade = self.get()) facade->OnSuccess();
    });
    rewardedAd->onAdClosed.subscribe(forward(self, &MobAdsNetwork::HandleRewardedAdClosed));
    rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Stored before showing, because the outcome arrives later through the ad's events. They
    // belong to the facade, not the ad, so they stay when the ad object is replaced.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Noted before the reload below, which fills `rewardedAd` and would make the message appear
    // even if there had been no ad.
    const bool existed = static_cast<bool>(rewardedAd);
    if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    // An ad that is not ready counts as a failure at once; the caller is not kept waiting for the
    // replacement.
    if (failAction) failAction();
    if (existed) Log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::OnSuccess() {
    if (successAction) successAction();
}

void MobAdsNetwork::RemoveRewardedEvents() {
    if (rewardedAd) rewardedAd->clearHandlers();
}

// Success is reported by the reward event, not by closing; this only prepares the next ad.
void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdClosed event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    RemoveRewardedEvents();
    if (failAction) failAction();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToShow event received with message: " + message);
}

// Leaves failAction alone, since loading is not a request to show. The next ShowRewardedAd finds
// the ad not loaded and creates another.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    RemoveRewardedEvents();
    Log::info("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdLoaded() { Log::info("RewardedAdLoaded event received"); }
void MobAdsNetwork::HandleRewardedAdOpening() { Log::info("RewardedAdOpening event received"); }

void MobAdsNetwork::RateUs() {
    // A market: link is handled by the Android store app, which opens the page of this package.
    ParentalGate::OpenOutsideLink("market://details?id=" + PackageName);
}
