// A full-screen ad the player chooses to watch for a reward. Each load is shown once. Its events reach the
// handlers at the start of a frame, never inside the call that caused them.
#pragma once

#include <string>

#include "kits/ads/Ad.h"
#include "engine/core/Event.h"
#include "kits/ads/Reward.h"

namespace kits::ads {

// Ads raise the engine's multicast event; the names stay reachable here for ad code.
using engine::Event;
using engine::EventToken;

class RewardedAd : public Ad {
public:
    // After a load succeeded; isLoaded() is already true.
    Event<> onAdLoaded;
    // After a load failed, with why.
    Event<const std::string&> onAdFailedToLoad;
    // A show could not put the ad on screen (it was not loaded, or already shown), with why.
    Event<const std::string&> onAdFailedToShow;
    // The ad is on screen.
    Event<> onAdOpening;
    // The ad left the screen, with or without the reward.
    Event<> onAdClosed;
    // The player watched long enough; comes before onAdClosed.
    Event<const Reward&> onUserEarnedReward;

    bool has(AdEvent event) const override { return event != AdEvent::LeftApplication; }
    void clearHandlers() override;

private:
    friend class AdNetwork;
    RewardedAd(std::string adUnitId, std::uint64_t id, std::weak_ptr<AdNetwork*> network)
        : Ad(AdKind::Rewarded, std::move(adUnitId), id, std::move(network)) {}
    void raise(AdEvent event, const AdEventArgs& args) override;
};

} // namespace kits::ads
