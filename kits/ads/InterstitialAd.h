// A full-screen ad shown between screens of the game. Each load is shown once: after the show it is no
// longer loaded, and a new load is needed for the next.
#pragma once

#include "kits/ads/StandardAd.h"

namespace kits::ads {

class InterstitialAd : public StandardAd {
private:
    friend class AdNetwork;
    InterstitialAd(std::string adUnitId, std::uint64_t id, std::weak_ptr<AdNetwork*> network)
        : StandardAd(AdKind::Interstitial, std::move(adUnitId), id, std::move(network)) {}
};

} // namespace kits::ads
