/*
 * Hands each network event to the matching public handler list, passing on only what those
 * handlers take: the message for the two failures, the reward for an earned one.
 */
#include "kits/ads/RewardedAd.h"

namespace kits::ads {

void RewardedAd::clearHandlers() {
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdFailedToShow.clear();
    onAdOpening.clear();
    onAdClosed.clear();
    onUserEarnedReward.clear();
}

void RewardedAd::raise(AdEvent event, const AdEventArgs& args) {
    switch (event) {
    case AdEvent::Loaded:
        onAdLoaded.invoke();
        break;
    case AdEvent::FailedToLoad:
        onAdFailedToLoad.invoke(args.message);
        break;
    case AdEvent::FailedToShow:
        onAdFailedToShow.invoke(args.message);
        break;
    case AdEvent::Opened:
        onAdOpening.invoke();
        break;
    case AdEvent::Closed:
        onAdClosed.invoke();
        break;
    case AdEvent::RewardEarned:
        onUserEarnedReward.invoke(args.reward);
        break;
    // Agrees with has(), which answers false here: there is no handler list to invoke.
    case AdEvent::LeftApplication:
        break;
    }
}

} // namespace kits::ads
