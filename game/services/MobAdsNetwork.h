// The game's one way to advertising: starts the ad network once the privacy question is answered
// and the device is online, passes the consent on, keeps a banner whose visibility follows the
// last wish, rotates interstitials over a list of units, keeps a rewarded ad loaded and opens
// the store page for rating. The first facade survives scene loads; a later copy removes itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/BannerStatus.h"
#include "kits/ads/AdRequest.h"

namespace engine {
struct Settings;
}
namespace kits::ads {
class AdNetwork;
class BannerView;
class InterstitialAd;
class RewardedAd;
} // namespace kits::ads

class MobAdsNetwork : public engine::Behaviour {
public:
    static inline engine::Ref<MobAdsNetwork> instance;

    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = -1;
    bool initialized = false;
    bool initializedCalled = false;
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    std::function<void()> successAction;
    std::function<void()> failAction;

    // The ad objects of the run, shared by every facade (there is only ever one).
    static inline std::shared_ptr<kits::ads::BannerView> bannerView;
    static inline std::shared_ptr<kits::ads::InterstitialAd> interstitial;
    static inline std::shared_ptr<kits::ads::RewardedAd> rewardedAd;

    // Unit identifiers and the package name from the platform settings.
    void ApplySettings(const engine::Settings& settings);

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void loadBanner();
    void ShowInterstitial();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();
    kits::ads::AdRequest CreateAdRequest();
    engine::Sequence InitializeWithTimeDelay();

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded ad events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void OnSuccess();
    void RemoveRewardedEvents();

    // A new run of the app starts without ad objects; tests use this between runs.
    static void DiscardSharedAds();

protected:
    // Keeps the first facade, removes later copies.
    void awake() override;
    // Logs the package name set-up once, unless ads already run.
    void start() override;

private:
    kits::ads::AdNetwork& network();
    bool online();
    void InitializationComplete();
};
