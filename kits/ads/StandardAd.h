// The five events banners and interstitials share: loaded, failed to load (with the network's message),
// opened, closed and left application. Every event reaches its handlers at the start of a frame, from
// the ad service's beginFrame, never inside the call that caused it.
#pragma once

#include <string>

#include "kits/ads/Ad.h"
#include "engine/core/Event.h"

namespace kits::ads {

// Ads raise the engine's multicast event; the names stay reachable here for ad code.
using engine::Event;
using engine::EventToken;

class StandardAd : public Ad {
public:
    // After a load succeeded; isLoaded() is already true.
    Event<> onAdLoaded;
    // After a load failed, with why; isLoaded() is false.
    Event<const std::string&> onAdFailedToLoad;
    // The ad covers the screen (an interstitial shown, a banner tapped open).
    Event<> onAdOpened;
    // The player came back from the ad; an interstitial is no longer loaded.
    Event<> onAdClosed;
    // The player followed the ad out of the game.
    Event<> onAdLeftApplication;

    bool has(AdEvent event) const override;
    void clearHandlers() override;

protected:
    using Ad::Ad;

private:
    void raise(AdEvent event, const AdEventArgs& args) override;
};

} // namespace kits::ads
