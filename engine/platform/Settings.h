// What a desktop install may change without a rebuild: web addresses, ad units, identifiers, web limits.
// The defaults below are the shipped values; SettingsFile overrides them from the user's settings.json.
#pragma once

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WebLimits.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Settings {
    // The game's web site; the privacy policy is its page "/privacy-policy.html".
    std::string privacyPolicySite = "https://pocketpilots.example";
    // An app's store page is this followed by its package name.
    std::string storeWebHost = "https://store.example/apps/details?id=";
    std::string promotionFeedUrl = "https://pocketpilots.example/promo/feed.json";

    std::string bannerAdUnit = "pp-banner-1";
    std::string rewardedAdUnit = "pp-rewarded-1";
    std::vector<std::string> interstitialAdUnits = {"pp-interstitial-1", "pp-interstitial-2",
                                                    "pp-interstitial-3"};

    // Also the app store identifier.
    std::string packageName = "com.pocketpilots.game";
    // Where analytics events are also posted; empty: they go to the file in the data directory only.
    std::string analyticsCollectorUrl;
    // Empty means the user's data directory (XDG_DATA_HOME/pocket-pilots).
    std::string dataDirectory;
    // A folder whose files may be fetched with file: addresses (an offline promotion feed); empty: none.
    std::string localContentDirectory;

    WebLimits web;
    // Set: internet reachability reports this instead of asking the machine.
    std::optional<NetworkReachability> forcedReachability;
};

} // namespace engine
