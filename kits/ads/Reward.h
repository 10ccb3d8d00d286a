// What a rewarded ad grants once watched: a type the network names (e.g. "coins") and an amount.
#pragma once

#include <string>

namespace kits::ads {

struct Reward {
    std::string type;
    double amount = 0;
    bool operator==(const Reward&) const = default;
};

} // namespace kits::ads
