// The ad network the game's ad code talks to, shaped like a mobile ad SDK: start-up with a completion
// callback, privacy settings for the mediation partners, banners, interstitials and rewarded ads made as
// shared handles. It is a host service; the desktop build installs the local network, tests a scripted
// one (host.setService<AdNetwork>(…)).
//
// Every event (and the start-up callback) is queued and delivered on the main thread at the start of a
// later frame, from beginFrame, never inside the call that caused it; events an ad's handlers cause wait
// for the next frame in turn. Child-directed treatment is on by default: the game is for children, so
// every ad served is non-personalised whatever the request asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HostService.h"
#include "kits/ads/AdCall.h"
#include "kits/ads/AdPosition.h"
#include "kits/ads/AdSize.h"
#include "kits/ads/BannerView.h"
#include "kits/ads/InitializationStatus.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/MediationPrivacy.h"
#include "kits/ads/RequestRecord.h"
#include "kits/ads/RewardedAd.h"

namespace kits::ads {

class AdNetwork : public engine::HostService {
public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    AdNetwork();
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Starts the network the first time; later calls do not start it again. Each callback runs once, at
    // the start of the frame after start-up completed (the next frame when it already has).
    void initialize(InitializationCallback onComplete);
    bool initializationStarted() const { return initializationStarted_; }
    // Set when the first start-up callback is delivered.
    bool isInitialized() const { return initialized_; }

    // Whether the app is paused while an ad covers it; stored for the platforms that honour it.
    void setAppPauseOnBackground(bool pause) { appPauseOnBackground_ = pause; }
    bool appPauseOnBackground() const { return appPauseOnBackground_; }

    MediationPrivacy& mediationPrivacy() { return privacy_; }
    const MediationPrivacy& mediationPrivacy() const { return privacy_; }

    // On (the default): ads are served as for an app aimed at children, never personalised.
    void setChildDirected(bool on) { childDirected_ = on; }
    bool childDirected() const { return childDirected_; }

    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
    std::shared_ptr<RewardedAd> createRewardedAd(std::string adUnitId);

    // Every load asked of the network, oldest first.
    const std::vector<RequestRecord>& requests() const { return requests_; }
    // Every show, hide and destroy asked of the network's ads, oldest first.
    const std::vector<AdCall>& calls() const { return calls_; }
    // Events waiting for the next frame's start.
    std::size_t queuedEventCount() const { return queue_.size(); }
    // The ads made by this network that someone still holds.
    std::vector<std::shared_ptr<Ad>> liveAds() const;

    // Step 1 of the frame: the network moves on (update), then delivers what was queued until then.
    // While an interstitial or a rewarded ad is on screen the app is suspended (Host::setSuspended),
    // as a phone's ad page suspends the app beneath it: the game stands still and goes on exactly
    // where it stood once the ad has gone. The frame in which the ad goes stays suspended, so the
    // key or tap that closed it belongs to the ad alone.
    void beginFrame(engine::Host& host) final;

    // On (the default): a full-screen ad suspends the app as described above.
    void setSuspendsAppWhileShowing(bool on) { suspendsApp_ = on; }
    bool suspendsAppWhileShowing() const { return suspendsApp_; }
    // An interstitial or a rewarded ad of this network is on screen.
    bool fullScreenAdShowing() const;

    // Names one load of one ad; its result is dropped if the ad was loaded again or destroyed meanwhile.
    struct LoadTicket {
        std::weak_ptr<Ad> ad;
        std::uint64_t generation = 0;
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
    };

protected:
    // The first initialize(); answer with finishInitialization, now or later.
    virtual void startInitialization() = 0;
    // A load of an ad that is not destroyed; answer with finishLoad, now or later.
    virtual void startLoad(const LoadTicket& ticket) = 0;
    // At the start of each frame, before the queue is delivered.
    virtual void update(engine::Host&) {}

    void finishInitialization(InitializationStatus status);
    // No error: loaded. Otherwise failed to load, with the error as the message.
    void finishLoad(const LoadTicket& ticket, std::optional<std::string> error);
    // Queues `event` for `ad`; false (with a logged error) when the ad's kind has no such event.
    bool raiseLater(Ad& ad, AdEvent event, AdEventArgs args = {});
    // An interstitial or rewarded ad on screen leaves it, with no event; false if it was not showing.
    bool takeOffScreen(Ad& ad);
    // The same, followed by the closed event.
    bool closeAd(Ad& ad);

private:
    friend class Ad;
    friend class BannerView;
    void load(Ad& ad, const AdRequest& request);
    void show(Ad& ad);
    void hide(BannerView& banner);
    void destroy(Ad& ad);
    void record(AdCall::Action action, const Ad& ad);
    // `step` runs at delivery only if the ad is still held and not destroyed; it is held for the call.
    void queueFor(Ad& ad, std::function<void(Ad&)> step);
    template <class T> std::shared_ptr<T> adopt(std::shared_ptr<T> ad);
    std::uint64_t nextId() { return nextAdId_++; }

    // The ads' way back to their network; they hold it weakly, so it reads empty once the network is gone.
    std::shared_ptr<AdNetwork*> self_;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::vector<std::function<void()>> queue_;
    std::vector<InitializationCallback> initializationCallbacks_;
    std::optional<InitializationStatus> initializationStatus_;
    std::vector<RequestRecord> requests_;
    std::vector<AdCall> calls_;
    MediationPrivacy privacy_;
    std::uint64_t nextAdId_ = 1;
    bool initializationStarted_ = false;
    bool initialized_ = false;
    bool appPauseOnBackground_ = false;
    bool childDirected_ = true;
    bool suspendsApp_ = true;
};

} // namespace kits::ads
