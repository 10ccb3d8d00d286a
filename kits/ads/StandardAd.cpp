/*
 * Passes each event that has() admits to its own handler list; only a failed load carries an
 * argument, its message.
 */
#include "kits/ads/StandardAd.h"

namespace kits::ads {

// Must agree with raise: an event admitted here needs a case there that invokes handlers.
bool StandardAd::has(AdEvent event) const {
    return event != AdEvent::FailedToShow && event != AdEvent::RewardEarned;
}

void StandardAd::clearHandlers() {
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpened.clear();
    onAdClosed.clear();
    onAdLeftApplication.clear();
}

void StandardAd::raise(AdEvent event, const AdEventArgs& args) {
    switch (event) {
    case AdEvent::Loaded:
        onAdLoaded.invoke();
        break;
    case AdEvent::FailedToLoad:
        onAdFailedToLoad.invoke(args.message);
        break;
    case AdEvent::Opened:
        onAdOpened.invoke();
        break;
    case AdEvent::Closed:
        onAdClosed.invoke();
        break;
    case AdEvent::LeftApplication:
        onAdLeftApplication.invoke();
        break;
    // With no default branch, a compiler that warns about unhandled enumerators can point here
    // when AdEvent grows.
    case AdEvent::FailedToShow:
    case AdEvent::RewardEarned:
        break;
    }
}

} // namespace kits::ads
