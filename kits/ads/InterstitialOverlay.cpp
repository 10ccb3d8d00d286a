/*
 * Puts a full-screen panel with two buttons on the canvas and stays wanted while its ad is held
 * and showing. The buttons only report an action through the base class; the overlay leaves when
 * the ad's state changes, not on the click itself.
 */
#include "kits/ads/InterstitialOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "kits/ads/OverlayWidgets.h"

namespace kits::ads {

InterstitialOverlay::InterstitialOverlay(const std::shared_ptr<InterstitialAd>& ad, engine::Object& canvas,
                                         ActionHandler onAction)
    : AdOverlay(ad,
                OverlayWidgets::fullScreenPanel(canvas, "Interstitial " + ad->adUnitId(), "Test interstitial",
                                                ad->adUnitId()),
                std::move(onAction)) {
    // Made in the body because object() and actionFor need the finished base.
    close_ = OverlayWidgets::button(*object(), "Close", OverlayWidgets::closeButtonRect(), "Close",
                                    actionFor(OverlayAction::Close));
    learnMore_ =
        OverlayWidgets::button(*object(), "Learn more", OverlayWidgets::pinned({0.5f, 0}, {240, 64}, {0, 48}),
                               "Learn more", actionFor(OverlayAction::Click));
}

bool InterstitialOverlay::wanted() const {
    auto held = ad();
    return held && held->isShowing();
}

} // namespace kits::ads
