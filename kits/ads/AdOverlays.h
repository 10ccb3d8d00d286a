// The overlay canvas of the local network: above every canvas of the game, surviving scene loads. Each
// frame it draws the ads that are on screen (loaded visible banners, shown interstitials and rewarded ads)
// and removes those that left it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "kits/ads/AdOverlay.h"
#include "kits/ads/HouseAd.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace kits::ads {

class AdOverlays {
public:
    // Above any canvas the game makes.
    static constexpr int sortOrder = 30000;

    AdOverlays(AdOverlay::ActionHandler onAction, double rewardSeconds, double closeWaitSeconds = 0);

    // Brings the overlays in line with the ads' state and runs their clocks.
    void sync(engine::Host& host, const std::vector<std::shared_ptr<Ad>>& ads, double realSeconds);

    // The makers' own games to advertise; drawn in turn, one per ad put on screen. Empty: plain placards.
    void setHouseAds(std::vector<HouseAd> ads) { houseAds_ = std::move(ads); }

    // A close key was pressed: the full-screen ad on top closes if its close button is open.
    bool closeByKey();

    // The overlay drawing the ad, if it is on screen.
    AdOverlay* overlayFor(const Ad& ad) const;
    template <class T> T* overlayFor(const Ad& ad) const { return dynamic_cast<T*>(overlayFor(ad)); }
    std::size_t count() const { return overlays_.size(); }
    // The canvas object, once an ad needed it.
    engine::Object* canvas() const { return canvas_.get(); }

private:
    engine::Object& canvasIn(engine::Host& host);
    // The house ad for the next ad put on screen, or null when there are none.
    const HouseAd* nextHouseAd();
    std::unique_ptr<AdOverlay> overlayOf(engine::Host& host, const std::shared_ptr<Ad>& ad,
                                         double realSeconds);

    AdOverlay::ActionHandler onAction_;
    double rewardSeconds_;
    double closeWaitSeconds_;
    std::vector<HouseAd> houseAds_;
    std::size_t nextHouseAd_ = 0;
    engine::Ref<engine::Object> canvas_;
    std::vector<std::unique_ptr<AdOverlay>> overlays_;
};

} // namespace kits::ads
