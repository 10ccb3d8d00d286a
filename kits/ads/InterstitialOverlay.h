// An interstitial of the local network on screen: a full-screen panel with a close button (the player
// comes back to the game) and a "Learn more" button (the player follows the ad).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "kits/ads/AdOverlay.h"
#include "kits/ads/InterstitialAd.h"

namespace engine {
class Button;
} // namespace engine

namespace kits::ads {

class InterstitialOverlay : public AdOverlay {
public:
    InterstitialOverlay(const std::shared_ptr<InterstitialAd>& ad, engine::Object& canvas,
                        ActionHandler onAction);

    bool wanted() const override;
    engine::Button* closeButton() const { return close_.get(); }
    engine::Button* learnMoreButton() const { return learnMore_.get(); }

private:
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> learnMore_;
};

} // namespace kits::ads
