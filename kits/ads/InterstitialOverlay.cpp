/*
 * Puts a shown interstitial on the canvas and turns its two buttons, or a key, into actions for
 * the network. The base class gets the finished panel, then the constructor hangs both buttons on
 * it. From then on tick runs the wait that holds back closing, and wanted() tells whether the ad
 * is still showing.
 */
#include "kits/ads/InterstitialOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "kits/ads/OverlayWidgets.h"

namespace kits::ads {

InterstitialOverlay::InterstitialOverlay(const std::shared_ptr<InterstitialAd>& ad, engine::Object& canvas,
                                         ActionHandler onAction, double now, double closeWaitSeconds,
                                         const HouseAd* houseAd)
    : AdOverlay(ad,
                houseAd ? OverlayWidgets::houseAdPanel(canvas, "Interstitial " + ad->adUnitId(), *houseAd)
                        : OverlayWidgets::fullScreenPanel(canvas, "Interstitial " + ad->adUnitId(),
                                                          "Advertisement", ad->adUnitId()),
                std::move(onAction)) {
    close_.emplace(*object(), now, closeWaitSeconds, actionFor(OverlayAction::Close));
    learnMore_ =
        OverlayWidgets::button(*object(), "Learn more", OverlayWidgets::pinned({0.5f, 0}, {240, 64}, {0, 48}),
                               "Learn more", actionFor(OverlayAction::Click));
}

void InterstitialOverlay::tick(double realSeconds) {
    close_->tick(realSeconds);
}

bool InterstitialOverlay::closeByKey() {
    // A key obeys the same wait as the button: until it opens, no Close action is sent.
    if (!close_->open()) return false;
    act(OverlayAction::Close);
    return true;
}

bool InterstitialOverlay::wanted() const {
    auto held = ad();
    return held && held->isShowing();
}

} // namespace kits::ads
