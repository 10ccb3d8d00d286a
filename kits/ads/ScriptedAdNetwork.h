// The ad network of tests: nothing happens by itself. The test says how each load ends (ahead of time per
// ad unit, or for a load already waiting), when start-up completes, and fires what the player would cause
// (opened, closed, left application, reward earned). Everything still arrives as in the real thing: at the
// start of the next frame, and not at all for an ad destroyed or replaced meanwhile.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kits/ads/AdNetwork.h"

namespace kits::ads {

class ScriptedAdNetwork : public AdNetwork {
public:
    // The next load of the unit succeeds / fails with the message. Scripts of a unit are used in order;
    // a load with none left waits for succeedLoad / failLoad.
    void nextLoadSucceeds(const std::string& adUnitId);
    void failNextLoad(const std::string& adUnitId, std::string message);

    // Completes the start-up asked for by initialize(); if none was asked for, it completes as soon as it is.
    void completeInitialization(InitializationStatus status = {});

    // Loads with no script, waiting for the test.
    bool loadPending(const Ad& ad) const;
    std::size_t pendingLoadCount() const;
    // End a waiting load of the ad; false when it has none.
    bool succeedLoad(const Ad& ad);
    bool failLoad(const Ad& ad, std::string message);

    // What the player does. Closed and failed-to-show also take an ad off the screen.
    bool fireOpened(Ad& ad) { return raiseLater(ad, AdEvent::Opened); }
    bool fireClosed(Ad& ad);
    bool fireLeftApplication(Ad& ad) { return raiseLater(ad, AdEvent::LeftApplication); }
    bool fireRewardEarned(RewardedAd& ad, Reward reward = {"coins", 1});
    bool fireFailedToShow(Ad& ad, std::string message);

protected:
    void startInitialization() override;
    void startLoad(const LoadTicket& ticket) override;

private:
    // nullopt: succeeds; otherwise the failure message.
    std::map<std::string, std::deque<std::optional<std::string>>> scripts_;
    std::vector<LoadTicket> pending_;
    std::optional<InitializationStatus> earlyCompletion_;
    bool initializationAsked_ = false;

    bool endPending(const Ad& ad, std::optional<std::string> error);
};

} // namespace kits::ads
