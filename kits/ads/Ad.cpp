/*
 * Forwards load, show and destroy to the network that made the ad, which holds the actual rules.
 * The way back is a weak reference looked up on each call, so an ad may safely outlive its
 * network.
 */
#include "kits/ads/Ad.h"

#include "engine/core/Log.h"
#include "kits/ads/AdNetwork.h"

namespace kits::ads {

Ad::Ad(AdKind kind, std::string adUnitId, std::uint64_t id, std::weak_ptr<AdNetwork*> network)
    : kind_(kind), adUnitId_(std::move(adUnitId)), id_(id), network_(std::move(network)) {}

void Ad::load(const AdRequest& request) {
    if (AdNetwork* network = networkFor("load")) network->load(*this, request);
}

void Ad::show() {
    if (AdNetwork* network = networkFor("show")) network->show(*this);
}

void Ad::destroy() {
    if (AdNetwork* network = networkFor("destroy")) {
        network->destroy(*this);
        return;
    }
    // Without a network the ad marks itself, ending in the same state AdNetwork::destroy would
    // leave.
    destroyed_ = true;
    loaded_ = loading_ = showing_ = false;
    clearHandlers();
}

AdNetwork* Ad::networkFor(const char* call) const {
    // The network owns the cell, so the lock fails once the network has been destroyed.
    if (auto cell = network_.lock(); cell && *cell) return *cell;
    engine::Log::warning(std::string(adKindName(kind_)) + " \"" + adUnitId_ + "\": " + call +
                         " ignored, the ad network that made it is gone");
    return nullptr;
}

} // namespace kits::ads
