/*
 * Ends each load with the next scripted outcome of its ad unit, or parks the ticket until the test
 * ends it by hand. Both routes finish in finishLoad, where an empty optional means success and a
 * string is the failure message. The fire methods hand their events to raiseLater instead of
 * invoking handlers here.
 */
#include "kits/ads/ScriptedAdNetwork.h"

#include <algorithm>

namespace kits::ads {
namespace {

// Compares identity. An expired ticket locks to null, so it matches no living ad.
bool isFor(const AdNetwork::LoadTicket& ticket, const Ad* ad) {
    return ticket.ad.lock().get() == ad;
}

} // namespace

void ScriptedAdNetwork::nextLoadSucceeds(const std::string& adUnitId) {
    scripts_[adUnitId].push_back(std::nullopt);
}

void ScriptedAdNetwork::failNextLoad(const std::string& adUnitId, std::string message) {
    scripts_[adUnitId].push_back(std::move(message));
}

void ScriptedAdNetwork::completeInitialization(InitializationStatus status) {
    // Start-up finishes on whichever comes second, the request or the completion; an early status
    // is kept for startInitialization.
    if (initializationAsked_)
        finishInitialization(std::move(status));
    else
        earlyCompletion_ = std::move(status);
}

void ScriptedAdNetwork::startInitialization() {
    initializationAsked_ = true;
    if (earlyCompletion_) finishInitialization(std::move(*earlyCompletion_));
}

void ScriptedAdNetwork::startLoad(const LoadTicket& ticket) {
    // A new load of the same ad replaces the one waiting.
    const auto ad = ticket.ad.lock();
    std::erase_if(pending_, [&](const LoadTicket& waiting) { return isFor(waiting, ad.get()); });
    auto script = scripts_.find(ticket.adUnitId);
    // A unit whose scripts are used up keeps an empty deque in the map, so both cases mean
    // waiting.
    if (script == scripts_.end() || script->second.empty()) {
        pending_.push_back(ticket);
        return;
    }
    std::optional<std::string> outcome = std::move(script->second.front());
    // Taken off before finishLoad, so a load started from there would get the following outcome.
    script->second.pop_front();
    finishLoad(ticket, std::move(outcome));
}

bool ScriptedAdNetwork::loadPending(const Ad& ad) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const LoadTicket& waiting) { return isFor(waiting, &ad); });
}

std::size_t ScriptedAdNetwork::pendingLoadCount() const {
    // Tickets of destroyed ads can linger in the list, so they are not counted.
    return static_cast<std::size_t>(std::count_if(
        pending_.begin(), pending_.end(), [](const LoadTicket& waiting) { return !waiting.ad.expired(); }));
}

bool ScriptedAdNetwork::endPending(const Ad& ad, std::optional<std::string> error) {
    auto found = std::find_if(pending_.begin(), pending_.end(),
                              [&](const LoadTicket& waiting) { return isFor(waiting, &ad); });
    if (found == pending_.end()) return false;
    // Copied because erase invalidates `found`, and finishLoad still needs the ticket.
    const LoadTicket ticket = *found;
    pending_.erase(found);
    finishLoad(ticket, std::move(error));
    return true;
}

bool ScriptedAdNetwork::succeedLoad(const Ad& ad) {
    return endPending(ad, std::nullopt);
}
bool ScriptedAdNetwork::failLoad(const Ad& ad, std::string message) {
    return endPending(ad, std::move(message));
}

bool ScriptedAdNetwork::fireClosed(Ad& ad) {
    if (closeAd(ad)) return true;
    // Closing what is not on screen (a banner's landing page, say) still reaches the handlers.
    return raiseLater(ad, AdEvent::Closed);
}

bool ScriptedAdNetwork::fireRewardEarned(RewardedAd& ad, Reward reward) {
    return raiseLater(ad, AdEvent::RewardEarned, {.message = {}, .reward = std::move(reward)});
}

bool ScriptedAdNetwork::fireFailedToShow(Ad& ad, std::string message) {
    // An ad without this event, such as a StandardAd, is not taken off the screen.
    if (!ad.has(AdEvent::FailedToShow)) return raiseLater(ad, AdEvent::FailedToShow);
    takeOffScreen(ad);
    return raiseLater(ad, AdEvent::FailedToShow, {.message = std::move(message), .reward = {}});
}

} // namespace kits::ads
