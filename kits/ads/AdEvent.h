// The events the network raises on ads, with what they carry. Each kind of ad has its own subset
// (Ad::has); a rewarded ad's Opened is its "opening" event.
#pragma once

#include <string>

#include "kits/ads/Reward.h"

namespace kits::ads {

enum class AdEvent { Loaded, FailedToLoad, Opened, Closed, LeftApplication, FailedToShow, RewardEarned };

struct AdEventArgs {
    // FailedToLoad and FailedToShow: why, in the network's words.
    std::string message;
    // RewardEarned.
    Reward reward;
};

constexpr const char* adEventName(AdEvent event) {
    switch (event) {
    case AdEvent::Loaded:
        return "loaded";
    case AdEvent::FailedToLoad:
        return "failed to load";
    case AdEvent::Opened:
        return "opened";
    case AdEvent::Closed:
        return "closed";
    case AdEvent::LeftApplication:
        return "left application";
    case AdEvent::FailedToShow:
        return "failed to show";
    case AdEvent::RewardEarned:
        return "reward earned";
    }
    return "event";
}

} // namespace kits::ads
