// The three kinds of ad the network serves.
#pragma once

namespace kits::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

// "banner", "interstitial", "rewarded ad", as log lines name them.
constexpr const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded ad";
    }
    return "ad";
}

} // namespace kits::ads
