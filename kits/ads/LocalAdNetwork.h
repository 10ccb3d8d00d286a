// The ad network of the desktop build, where no real one exists: start-up completes on the next frame,
// loads succeed after a short real-time delay while the machine is online and fail with a message while it
// is offline, and the ads on screen are drawn with the engine's UI as overlays above the game (AdOverlays).
// Keys close a full-screen ad as well as its close button: on the desktop there is no system back button.
#pragma once

#include <vector>

#include "kits/ads/AdNetwork.h"
#include "kits/ads/AdOverlays.h"
#include "kits/ads/HouseAd.h"

namespace engine {
class AppServices;
} // namespace engine

namespace kits::ads {

struct LocalAdNetworkConfig {
    // Real seconds from a load to its result, like a network round trip.
    double loadDelaySeconds = 0.5;
    // Real seconds a rewarded ad must stay on screen before the reward is earned.
    double rewardSeconds = 5.0;
    // Real seconds before an interstitial's close button opens, as real networks make the player wait.
    double closeWaitSeconds = 3.0;
    Reward reward{"coins", 1};
    // What the ads show (HouseAd); none: plain placards.
    std::vector<HouseAd> houseAds{};
};

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr const char* offlineMessage = "No internet connection: the ad could not be loaded.";

    // `app` (reachability) must outlive the network; the host owns both.
    explicit LocalAdNetwork(const engine::AppServices& app, LocalAdNetworkConfig config = {});

    const LocalAdNetworkConfig& config() const { return config_; }
    // What is drawn for the ads on screen.
    const AdOverlays& overlays() const { return overlays_; }

protected:
    void startInitialization() override;
    void startLoad(const LoadTicket& ticket) override;
    void update(engine::Host& host) override;

private:
    struct PendingLoad {
        LoadTicket ticket;
        double due;
    };

    void onOverlayAction(Ad& ad, OverlayAction action);
    // Escape, Enter or a pad's A or B pressed this frame closes the full-screen ad on top.
    void closeFromKeys(engine::Host& host);

    const engine::AppServices& app_;
    LocalAdNetworkConfig config_;
    AdOverlays overlays_;
    std::vector<PendingLoad> pending_;
    double now_ = 0;
    bool initializationPending_ = false;
};

} // namespace kits::ads
