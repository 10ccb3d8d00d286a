// The host itself: making and ending it, the running host, services. The object store is in
// HostObjects.cpp, the frame loop in HostFrame.cpp.
#include "engine/core/Host.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
Host*& currentHost() {
    static Host* host = nullptr;
    return host;
}
} // namespace

Host::Host() : scenes_(*this), sequences_(time_), delayedCalls_(time_) {
    previous_ = currentHost();
    currentHost() = this;
}

Host::~Host() {
    // Objects go first (their onDestroy may still talk to services), then the services.
    ++buildDepth_; // nothing created from here on awakes
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->transform().parent()) destroyNow(*objects_[i]);
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) destroyNow(*objects_[i]);
    sequences_.stopAll();
    delayedCalls_.cancelAll();
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
    if (currentHost() == this) currentHost() = previous_;
}

Host* Host::current() { return currentHost(); }

Host& Host::get() {
    if (!currentHost()) throw std::logic_error("no host is running");
    return *currentHost();
}

void Host::missingService(const char* type) {
    Log::error(std::string("no service installed for ") + type);
    throw std::logic_error(std::string("no service installed for ") + type);
}

} // namespace engine
