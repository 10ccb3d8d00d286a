// An interstitial of the local network on screen: a full-screen panel with a close button (the player
// comes back to the game) and a "Learn more" button (the player follows the ad).
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "kits/ads/AdCloseButton.h"
#include "kits/ads/AdOverlay.h"
#include "kits/ads/HouseAd.h"
#include "kits/ads/InterstitialAd.h"

namespace engine {
class Button;
} // namespace engine

namespace kits::ads {

class InterstitialOverlay : public AdOverlay {
public:
    // The close button opens `closeWaitSeconds` real seconds after `now`.
    // With a house ad it advertises that game; without one it is a plain placard.
    InterstitialOverlay(const std::shared_ptr<InterstitialAd>& ad, engine::Object& canvas,
                        ActionHandler onAction, double now, double closeWaitSeconds,
                        const HouseAd* houseAd = nullptr);

    bool wanted() const override;
    void tick(double realSeconds) override;
    bool closeByKey() override;
    engine::Button* closeButton() const { return close_ ? close_->button() : nullptr; }
    const AdCloseButton* close() const { return close_ ? &*close_ : nullptr; }
    engine::Button* learnMoreButton() const { return learnMore_.get(); }

private:
    std::optional<AdCloseButton> close_;
    engine::Ref<engine::Button> learnMore_;
};

} // namespace kits::ads
