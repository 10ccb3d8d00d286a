// A show, hide or destroy asked of one of a network's ads, as the network logs it for tests to read back.
#pragma once

#include <cstdint>
#include <string>

#include "kits/ads/AdKind.h"

namespace kits::ads {

struct AdCall {
    enum class Action { Show, Hide, Destroy };
    Action action = Action::Show;
    std::uint64_t adId = 0;
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    bool operator==(const AdCall&) const = default;
};

} // namespace kits::ads
