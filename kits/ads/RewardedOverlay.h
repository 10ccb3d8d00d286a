// A rewarded ad of the local network on screen: a full-screen panel counting down the seconds to the
// reward, in real time (a paused game still counts). At zero the ad is watched: the reward is earned and
// the ad closes. The close button leaves early, without the reward.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "kits/ads/AdOverlay.h"
#include "kits/ads/RewardedAd.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace kits::ads {

class RewardedOverlay : public AdOverlay {
public:
    RewardedOverlay(const std::shared_ptr<RewardedAd>& ad, engine::Object& canvas, ActionHandler onAction,
                    double rewardSeconds, double now);

    bool wanted() const override;
    void tick(double realSeconds) override;
    // Leaves early, without the reward, as the close button does.
    bool closeByKey() override;

    engine::Button* closeButton() const { return close_.get(); }
    // "Reward in 5", "Reward in 4", … as the seconds run.
    engine::Text* countdown() const { return countdown_.get(); }

private:
    void showRemaining(double seconds);

    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Text> countdown_;
    double endsAt_;
    bool watched_ = false;
};

} // namespace kits::ads
