// Advertising moments reported to analytics (the member's name is the parameter key).
#pragma once

#include <string_view>

enum class analyticsAdsEvents { Interstitial };

constexpr std::string_view NameOf(analyticsAdsEvents event) {
    switch (event) {
    case analyticsAdsEvents::Interstitial: return "Interstitial";
    }
    return "";
}
