// The host itself: making and ending it, the running host, services. The object store is in
// HostObjects.cpp, the frame loop in HostFrame.cpp.
#include "engine/core/Host.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Every live host, oldest first. Hosts may end in any order: the current one is always the
// youngest still alive, never one that has gone.
std::vector<Host*>& liveHosts() {
    static std::vector<Host*> hosts;
    return hosts;
}
} // namespace

Host::Host() : scenes_(*this), sequences_(time_), delayedCalls_(time_) {
    liveHosts().push_back(this);
}

Host::~Host() {
    // Objects go first (their onDestroy may still talk to services), then the services.
    ++buildDepth_; // nothing created from here on awakes
    {
        destroying_ = true;
        const DestroyingScope scope(destroying_);
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && !objects_[i]->transform().parent()) destroyNow(*objects_[i]);
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]) destroyNow(*objects_[i]);
        while (destroyDue()) {
        }
    }
    sequences_.stopAll();
    delayedCalls_.cancelAll();
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
    std::erase(liveHosts(), this);
}

Host* Host::current() {
    return liveHosts().empty() ? nullptr : liveHosts().back();
}

Host& Host::get() {
    Host* host = current();
    if (!host) throw std::logic_error("no host is running");
    return *host;
}

void Host::missingService(const char* type) {
    Log::error(std::string("no service installed for ") + type);
    throw std::logic_error(std::string("no service installed for ") + type);
}

void Host::refuseReplacing(const char* type, std::size_t holders) {
    const std::string text = std::string("the service ") + type + " is held by " + std::to_string(holders) +
                             " component(s) and cannot be replaced while they live";
    Log::error(text);
    throw std::logic_error(text);
}

} // namespace engine
