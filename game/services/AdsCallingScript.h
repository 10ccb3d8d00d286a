// The ad test panel for manual testing: buttons that drive the ad facade and count the
// rewarded ad's outcomes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class AdsCallingScript : public engine::Behaviour {
public:
    int success = 0;
    int fails = 0;
    engine::Ref<engine::Text> successCount;
    engine::Ref<engine::Text> failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};
