// A loaded, visible banner of the local network: a strip of its size at its position (the smart banner
// spans the screen's width). Tapping it counts as following the ad.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "kits/ads/AdOverlay.h"
#include "kits/ads/BannerView.h"
#include "kits/ads/HouseAd.h"

namespace kits::ads {

class BannerOverlay : public AdOverlay {
public:
    // Builds the strip under `canvas` for a screen of the given size in pixels.
    // With a house ad the strip shows its picture and name instead of an empty slot.
    BannerOverlay(const std::shared_ptr<BannerView>& banner, engine::Object& canvas, engine::Vec2 screen,
                  ActionHandler onAction, const HouseAd* houseAd = nullptr);

    bool wanted() const override;

    // Where a banner of this size and position lies on a screen of the given size.
    static engine::RectTransformDesc placement(AdSize size, AdPosition position, engine::Vec2 screen);

private:
    static engine::Object& build(const BannerView& banner, engine::Object& canvas, engine::Vec2 screen,
                                 const HouseAd* houseAd);
};

} // namespace kits::ads
