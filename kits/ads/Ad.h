// What banners, interstitials and rewarded ads share: the ad unit, the load / show / destroy calls that go
// to the network that made the ad, and the state the network keeps on it. Ads are shared handles: the game
// may keep one as long as it likes, and one that outlives its network only logs its calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kits/ads/AdEvent.h"
#include "kits/ads/AdKind.h"
#include "kits/ads/AdRequest.h"

namespace kits::ads {

class AdNetwork;

class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Unique among the ads of its network.
    std::uint64_t id() const { return id_; }

    // A load was asked for and its result has not been delivered yet.
    bool isLoading() const { return loading_; }
    // The loaded event of the last load has been delivered and, for interstitials and rewarded ads, the ad
    // has not been shown since (each load is shown once).
    bool isLoaded() const { return loaded_; }
    // An interstitial or rewarded ad on screen: from the show to its closed event.
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }

    // Asks the network for an ad. The result comes as the loaded or the failed-to-load event at the start
    // of a later frame, never inside this call. A new load replaces one still under way, whose result is
    // then dropped. Ignored (with a warning) once destroyed.
    void load(const AdRequest& request);
    // Interstitial and rewarded: shows a loaded ad (the opened event follows). Banner: makes it visible.
    void show();
    // Takes the ad off the screen for good. Its handlers are detached at once and none of its events is
    // delivered any more, also those already on their way.
    void destroy();

    // Whether this kind of ad raises the event.
    virtual bool has(AdEvent event) const = 0;
    // Detaches every handler of every event of the ad.
    virtual void clearHandlers() = 0;

protected:
    Ad(AdKind kind, std::string adUnitId, std::uint64_t id, std::weak_ptr<AdNetwork*> network);
    // The network that made the ad, or null once it is gone (after logging that `call` does nothing).
    AdNetwork* networkFor(const char* call) const;

private:
    friend class AdNetwork;
    // Calls the handlers of the event; only the network does, when it delivers its queue.
    virtual void raise(AdEvent event, const AdEventArgs& args) = 0;

    AdKind kind_;
    std::string adUnitId_;
    std::uint64_t id_;
    std::weak_ptr<AdNetwork*> network_;
    // Bumped by every load, so the result of a load that was replaced is recognised and dropped.
    std::uint64_t loadGeneration_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

} // namespace kits::ads
