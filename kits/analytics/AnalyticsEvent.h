// One custom event as the game reports it: a name, a dictionary of text parameters and the moment it was
// reported (wall-clock, so collectors can line events up across sessions).
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace kits::analytics {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    std::chrono::system_clock::time_point timestamp;
};

} // namespace kits::analytics
