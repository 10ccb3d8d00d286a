/*
 * Turns calls on ads into state changes plus queued events, and delivers those events from
 * beginFrame. A load or the start-up goes out through startLoad or startInitialization, and its
 * answer comes back through finishLoad or finishInitialization, which queue it. Show, hide and
 * destroy change the ad's flags at once, but handlers hear of it through the queue. Ads are held
 * weakly throughout, so each queued step has to find its ad alive and not destroyed before it
 * runs.
 */
#include "kits/ads/AdNetwork.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace kits::ads {
namespace {

std::string describe(const Ad& ad) {
    return std::string(adKindName(ad.kind())) + " \"" + ad.adUnitId() + "\"";
}

} // namespace

AdNetwork::AdNetwork() : self_(std::make_shared<AdNetwork*>(this)) {}

AdNetwork::~AdNetwork() = default;

void AdNetwork::initialize(InitializationCallback onComplete) {
    if (initializationStatus_) {
        // The status is already stored, so this goes straight to the queue; it lands behind the
        // entry finishInitialization made, so earlier callers are still answered first.
        queue_.push_back([this, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(*initializationStatus_);
        });
        return;
    }
    if (onComplete) initializationCallbacks_.push_back(std::move(onComplete));
    if (initializationStarted_) return;
    // Set before the call, because startInitialization may answer at once or lead back into
    // initialize.
    initializationStarted_ = true;
    startInitialization();
}

void AdNetwork::finishInitialization(InitializationStatus status) {
    // The first answer stands; a second one would otherwise replace a status callbacks may already
    // have been given.
    if (initializationStatus_) return;
    initializationStatus_ = std::move(status);
    queue_.push_back([this] {
        initialized_ = true;
        // The list is emptied before any callback runs, so each runs once and none can change the
        // vector being walked.
        std::vector<InitializationCallback> callbacks;
        callbacks.swap(initializationCallbacks_);
        for (const auto& callback : callbacks)
            callback(*initializationStatus_);
    });
}

template <class T> std::shared_ptr<T> AdNetwork::adopt(std::shared_ptr<T> ad) {
    // Dropped ads are swept out whenever a new one is made, which keeps the list from growing over
    // a long run.
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& held) { return held.expired(); });
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> AdNetwork::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
    return adopt(
        std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position, nextId(), self_)));
}

std::shared_ptr<InterstitialAd> AdNetwork::createInterstitial(std::string adUnitId) {
    return adopt(std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId), nextId(), self_)));
}

std::shared_ptr<RewardedAd> AdNetwork::createRewardedAd(std::string adUnitId) {
    return adopt(std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId), nextId(), self_)));
}

std::vector<std::shared_ptr<Ad>> AdNetwork::liveAds() const {
    std::vector<std::shared_ptr<Ad>> out;
    for (const auto& held : ads_)
        if (auto ad = held.lock()) out.push_back(std::move(ad));
    return out;
}

void AdNetwork::beginFrame(engine::Host& host) {
    // Read before update, which may take the ad off screen. If an ad closes there, this is still
    // true while the later check is false, so this frame stays suspended and the next one runs.
    const bool coveredAtStart = fullScreenAdShowing();
    update(host);
    // Only what was queued before now: events raised by the handlers below wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(queue_);
    for (const auto& deliver : due)
        deliver();
    if (suspendsApp_) host.setSuspended(coveredAtStart || fullScreenAdShowing());
}

bool AdNetwork::fullScreenAdShowing() const {
    for (const auto& held : ads_) {
        const auto ad = held.lock();
        if (ad && ad->kind() != AdKind::Banner && ad->isShowing()) return true;
    }
    return false;
}

void AdNetwork::load(Ad& ad, const AdRequest& request) {
    if (ad.destroyed_) {
        engine::Log::warning(describe(ad) + ": load of a destroyed ad ignored");
        return;
    }
    requests_.push_back({ad.id(), ad.kind(), ad.adUnitId(), request.keywords(), request.extras(),
                         !childDirected_ && !request.asksNonPersonalized()});
    ad.loading_ = true;
    ad.loaded_ = false;
    // The flags are set before this call because the answer may come from inside it. Loading twice
    // hands out generations 1 and 2, and only the ticket with 2 still matches at delivery.
    startLoad({ad.weak_from_this(), ++ad.loadGeneration_, ad.kind(), ad.adUnitId()});
}

void AdNetwork::finishLoad(const LoadTicket& ticket, std::optional<std::string> error) {
    auto ad = ticket.ad.lock();
    if (!ad) return;
    queueFor(*ad, [generation = ticket.generation, error = std::move(error)](Ad& target) {
        // Compared at delivery rather than when queued, so a load begun in between also discards
        // this result.
        if (target.loadGeneration_ != generation) return;
        target.loading_ = false;
        target.loaded_ = !error;
        if (error)
            target.raise(AdEvent::FailedToLoad, {.message = *error, .reward = {}});
        else
            target.raise(AdEvent::Loaded, {});
    });
}

void AdNetwork::show(Ad& ad) {
    // Recorded ahead of the checks, so refused shows are listed too.
    record(AdCall::Action::Show, ad);
    if (ad.destroyed_) {
        engine::Log::warning(describe(ad) + ": show of a destroyed ad ignored");
        return;
    }
    if (ad.kind() == AdKind::Banner) {
        // Only a wish to be seen: it needs no finished load and raises no event.
        static_cast<BannerView&>(ad).visible_ = true;
        return;
    }
    if (!ad.loaded_) {
        const std::string why =
            ad.showing_ ? "The ad is already being shown." : "The ad is not ready to be shown.";
        engine::Log::warning(describe(ad) + ": " + why);
        if (ad.has(AdEvent::FailedToShow))
            raiseLater(ad, AdEvent::FailedToShow, {.message = why, .reward = {}});
        return;
    }
    // One load pays for one show. A second show without a new load ends in the refusal above.
    ad.loaded_ = false;
    ad.showing_ = true;
    raiseLater(ad, AdEvent::Opened);
}

void AdNetwork::hide(BannerView& banner) {
    record(AdCall::Action::Hide, banner);
    banner.visible_ = false;
}

void AdNetwork::destroy(Ad& ad) {
    record(AdCall::Action::Destroy, ad);
    ad.destroyed_ = true;
    ad.loading_ = ad.loaded_ = ad.showing_ = false;
    ad.clearHandlers();
}

bool AdNetwork::raiseLater(Ad& ad, AdEvent event, AdEventArgs args) {
    if (!ad.has(event)) {
        engine::Log::error(describe(ad) + " has no " + adEventName(event) + " event");
        return false;
    }
    queueFor(ad, [event, args = std::move(args)](Ad& target) { target.raise(event, args); });
    return true;
}

bool AdNetwork::takeOffScreen(Ad& ad) {
    const bool wasShowing = ad.showing_;
    ad.showing_ = false;
    return wasShowing;
}

bool AdNetwork::closeAd(Ad& ad) {
    // The closed event depends on the ad having been on screen, so closing twice raises it once
    // and the second call returns false.
    return takeOffScreen(ad) && raiseLater(ad, AdEvent::Closed);
}

void AdNetwork::record(AdCall::Action action, const Ad& ad) {
    calls_.push_back({action, ad.id(), ad.kind(), ad.adUnitId()});
}

void AdNetwork::queueFor(Ad& ad, std::function<void(Ad&)> step) {
    queue_.push_back([held = ad.weak_from_this(), step = std::move(step)] {
        // Held for the call: a handler may drop the game's last handle to the ad it is called for.
        const std::shared_ptr<Ad> ad = held.lock();
        // Checked as each step runs, so a handler that destroys an ad also silences the events
        // still waiting for it in the same batch.
        if (!ad || ad->destroyed_) return;
        step(*ad);
    });
}

} // namespace kits::ads
