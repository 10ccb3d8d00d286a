// A banner: an ad strip of a size at a position on the screen. It appears once loaded unless hidden;
// show() and hide() switch it on and off without a new load.
#pragma once

#include "kits/ads/AdPosition.h"
#include "kits/ads/AdSize.h"
#include "kits/ads/StandardAd.h"

namespace kits::ads {

class BannerView : public StandardAd {
public:
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    void hide();
    // Not hidden (the last of show / hide was show, or neither was called).
    bool isVisible() const { return visible_; }
    // What the player sees: loaded, visible and not destroyed.
    bool isOnScreen() const { return isLoaded() && visible_ && !isDestroyed(); }

private:
    friend class AdNetwork;
    BannerView(std::string adUnitId, AdSize size, AdPosition position, std::uint64_t id,
               std::weak_ptr<AdNetwork*> network)
        : StandardAd(AdKind::Banner, std::move(adUnitId), id, std::move(network)), size_(size),
          position_(position) {}

    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
};

} // namespace kits::ads
