/*
 * Runs the countdown of a rewarded ad and reports how it ends. The constructor fixes the end time
 * and builds panel, button and text; tick compares the clock with that end, rewrites the text and
 * at zero sends Watched. The button and the key send Close instead.
 */
#include "kits/ads/RewardedOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kits/ads/OverlayWidgets.h"

#include <cmath>

namespace kits::ads {

RewardedOverlay::RewardedOverlay(const std::shared_ptr<RewardedAd>& ad, engine::Object& canvas,
                                 ActionHandler onAction, double rewardSeconds, double now)
    : AdOverlay(ad,
                OverlayWidgets::fullScreenPanel(canvas, "Rewarded ad " + ad->adUnitId(), "Test rewarded ad",
                                                ad->adUnitId()),
                std::move(onAction)),
      endsAt_(now + rewardSeconds) {
    close_ = OverlayWidgets::button(*object(), "Close", OverlayWidgets::closeButtonRect(), "Close",
                                    actionFor(OverlayAction::Close));
    countdown_ = OverlayWidgets::label(*object(), "Countdown",
                                       OverlayWidgets::pinned({0.5f, 0.5f}, {600, 60}, {0, -80}), "", 32);
    showRemaining(rewardSeconds);
}

bool RewardedOverlay::wanted() const {
    auto held = ad();
    return held && held->isShowing();
}

bool RewardedOverlay::closeByKey() {
    // Once watched, the ad's end has been reported, so a key no longer counts as leaving early.
    if (watched_) return false;
    act(OverlayAction::Close);
    return true;
}

void RewardedOverlay::tick(double realSeconds) {
    if (watched_) return;
    const double remaining = endsAt_ - realSeconds;
    showRemaining(remaining);
    if (remaining > 0) return;
    // Set before the action, so a tick or key arriving while it runs cannot send a second one.
    watched_ = true;
    act(OverlayAction::Watched);
}

void RewardedOverlay::showRemaining(double seconds) {
    // Rounds up, so 4.2 seconds left read as 5 and 1 stays until zero is reached. Skipped when the
    // text object is gone.
    if (engine::Text* text = countdown_.get())
        text->setText(seconds > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds)))
                                  : "Reward earned");
}

} // namespace kits::ads
