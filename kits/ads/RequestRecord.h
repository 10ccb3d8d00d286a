// What an ad network remembers of each load asked of it, so tests (and a curious developer) can read back
// what was requested and whether the ad served for it could be personalised.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kits/ads/AdKind.h"

namespace kits::ads {

struct RequestRecord {
    std::uint64_t adId = 0;
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    // Whether the ad served for it may use the player's data: never for a child-directed app, nor when the
    // request carries "npa" = "1".
    bool personalized = false;
};

} // namespace kits::ads
