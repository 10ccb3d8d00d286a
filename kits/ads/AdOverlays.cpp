/*
 * Keeps one overlay object per ad on screen and brings that list in line with the ads' own state
 * on each sync. Stale overlays are removed first, missing ones are then built by kind, and finally
 * all are ticked with the same clock value. The overlays share one lazily made canvas, and banners
 * and interstitials take house ads from a common rotation.
 */
#include "kits/ads/AdOverlays.h"

#include "engine/core/Host.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "kits/ads/BannerOverlay.h"
#include "kits/ads/InterstitialOverlay.h"
#include "kits/ads/RewardedOverlay.h"

#include <algorithm>

namespace kits::ads {

AdOverlays::AdOverlays(AdOverlay::ActionHandler onAction, double rewardSeconds, double closeWaitSeconds)
    : onAction_(std::move(onAction)), rewardSeconds_(rewardSeconds), closeWaitSeconds_(closeWaitSeconds) {}

bool AdOverlays::closeByKey() {
    // The newest is on top.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
        if ((*it)->object() && (*it)->wanted() && (*it)->closeByKey()) return true;
    return false;
}

void AdOverlays::sync(engine::Host& host, const std::vector<std::shared_ptr<Ad>>& ads, double realSeconds) {
    // Removal comes before the search below, so an ad whose overlay lost its object gets a fresh
    // one in the same pass.
    std::erase_if(overlays_, [](const std::unique_ptr<AdOverlay>& overlay) {
        return !overlay->object() || !overlay->wanted();
    });
    for (const auto& ad : ads) {
        if (overlayFor(*ad)) continue;
        if (auto overlay = overlayOf(host, ad, realSeconds)) overlays_.push_back(std::move(overlay));
    }
    for (const auto& overlay : overlays_)
        overlay->tick(realSeconds);
}

std::unique_ptr<AdOverlay> AdOverlays::overlayOf(engine::Host& host, const std::shared_ptr<Ad>& ad,
                                                 double realSeconds) {
    switch (ad->kind()) {
    case AdKind::Banner: {
        auto banner = std::static_pointer_cast<BannerView>(ad);
        // Checked before nextHouseAd is called, so a banner that is not on screen uses up no turn.
        if (!banner->isOnScreen()) return nullptr;
        const engine::Screen& screen = host.service<engine::Screen>();
        const engine::Vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
        return std::make_unique<BannerOverlay>(banner, canvasIn(host), size, onAction_, nextHouseAd());
    }
    case AdKind::Interstitial:
        if (!ad->isShowing()) return nullptr;
        return std::make_unique<InterstitialOverlay>(std::static_pointer_cast<InterstitialAd>(ad),
                                                     canvasIn(host), onAction_, realSeconds, closeWaitSeconds_,
                                                     nextHouseAd());
    case AdKind::Rewarded:
        if (!ad->isShowing()) return nullptr;
        return std::make_unique<RewardedOverlay>(std::static_pointer_cast<RewardedAd>(ad), canvasIn(host),
                                                 onAction_, rewardSeconds_, realSeconds);
    }
    return nullptr;
}

const HouseAd* AdOverlays::nextHouseAd() {
    if (houseAds_.empty()) return nullptr;
    // The counter only grows and the remainder picks the entry: with three house ads, counts 0 to
    // 4 give entries 0, 1, 2, 0, 1. A shorter list set later therefore still gets a valid index.
    // The pointer refers into houseAds_ and lasts until that list is replaced.
    const HouseAd& ad = houseAds_[nextHouseAd_ % houseAds_.size()];
    ++nextHouseAd_;
    return &ad;
}

AdOverlay* AdOverlays::overlayFor(const Ad& ad) const {
    auto found = std::find_if(overlays_.begin(), overlays_.end(),
                              [&](const std::unique_ptr<AdOverlay>& overlay) { return overlay->isFor(ad); });
    return found == overlays_.end() ? nullptr : found->get();
}

engine::Object& AdOverlays::canvasIn(engine::Host& host) {
    // The reference reads empty if the canvas was destroyed from outside, and a new one is then
    // made.
    if (engine::Object* existing = canvas_.get()) return *existing;
    engine::Object& canvas = host.createObject("Ad overlays");
    canvas.addComponent<engine::Canvas>(
        engine::CanvasDesc{.sortOrder = sortOrder, .scaleMode = engine::CanvasScaleMode::ConstantPixelSize});
    // The ads belong to the whole run, not to the scene that showed them.
    canvas.dontDestroyOnLoad();
    canvas_ = canvas;
    return canvas;
}

} // namespace kits::ads
