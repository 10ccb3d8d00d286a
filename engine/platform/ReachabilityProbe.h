// Tells from the machine's routing tables how it reaches the internet: a default route on an interface
// that is up; a mobile broadband interface counts as the carrier network, anything else as local. Where
// the machine's tables cannot be read (a browser) the probe asks the function it is given instead.
#pragma once

#include "engine/platform/NetworkReachability.h"

#include <filesystem>
#include <functional>

namespace engine {

class ReachabilityProbe {
public:
    // Where the kernel's tables are read; tests point these at files of their own.
    struct Sources {
        std::filesystem::path ipv4Routes;
        std::filesystem::path ipv6Routes;
        std::filesystem::path interfaces;
    };
    static Sources systemSources() { return {"/proc/net/route", "/proc/net/ipv6_route", "/sys/class/net"}; }

    ReachabilityProbe() : sources_(systemSources()) {}
    explicit ReachabilityProbe(Sources sources) : sources_(std::move(sources)) {}
    explicit ReachabilityProbe(std::function<NetworkReachability()> ask) : ask_(std::move(ask)) {}

    // Reads the tables afresh; unreadable or odd content counts as no route.
    NetworkReachability probe() const;

private:
    Sources sources_;
    std::function<NetworkReachability()> ask_;
};

} // namespace engine
