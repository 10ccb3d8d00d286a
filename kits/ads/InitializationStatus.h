// What the network reports when its start-up completes: the state of each mediation partner's adapter.
#pragma once

#include <map>
#include <string>

namespace kits::ads {

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

} // namespace kits::ads
