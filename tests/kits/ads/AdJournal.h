// Records, in order, every event of the ads it watches and the frame phases in between, so tests can say
// exactly when each event arrived.
#pragma once

#include "kits/ads/BannerView.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/RewardedAd.h"

#include <string>
#include <vector>

namespace adstest {

class AdJournal {
public:
    void note(std::string line) { lines.push_back(std::move(line)); }

    void watch(kits::ads::StandardAd& ad, const std::string& name) {
        ad.onAdLoaded.subscribe([this, name] { note(name + " loaded"); });
        ad.onAdFailedToLoad.subscribe(
            [this, name](const std::string& m) { note(name + " failed to load: " + m); });
        ad.onAdOpened.subscribe([this, name] { note(name + " opened"); });
        ad.onAdClosed.subscribe([this, name] { note(name + " closed"); });
        ad.onAdLeftApplication.subscribe([this, name] { note(name + " left application"); });
    }
    void watch(kits::ads::RewardedAd& ad, const std::string& name) {
        ad.onAdLoaded.subscribe([this, name] { note(name + " loaded"); });
        ad.onAdFailedToLoad.subscribe(
            [this, name](const std::string& m) { note(name + " failed to load: " + m); });
        ad.onAdFailedToShow.subscribe(
            [this, name](const std::string& m) { note(name + " failed to show: " + m); });
        ad.onAdOpening.subscribe([this, name] { note(name + " opening"); });
        ad.onAdClosed.subscribe([this, name] { note(name + " closed"); });
        ad.onUserEarnedReward.subscribe([this, name](const kits::ads::Reward& r) {
            note(name + " earned " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        });
    }
    // The lines since the last take, which empties the journal.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    std::vector<std::string> lines;
};

} // namespace adstest
