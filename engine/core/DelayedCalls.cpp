/*
 * Keeps one-off and repeating calls in a single list that runDue works through against game time.
 * Cancelling flags an entry and leaves it in place, and the sweep at the end of runDue erases it;
 * the queries therefore skip flagged entries.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {

std::uint64_t DelayedCalls::schedule(Behaviour& owner, double delay, double interval, std::function<void()> call) {
    // A negative delay counts as zero. The frame number is stored because runDue passes over calls
    // made in the current frame, so even a zero delay waits for a later one.
    Call c{nextId_++, time_.timeAsDouble() + std::max(0.0, delay), interval, time_.frameCount(), &owner,
           Ref<Behaviour>(&owner), std::move(call)};
    calls_.push_back(std::move(c));
    return calls_.back().id;
}

void DelayedCalls::cancel(std::uint64_t id) {
    for (auto& c : calls_)
        if (c.id == id) c.cancelled = true;
}

void DelayedCalls::cancelAllOf(const Behaviour& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

void DelayedCalls::cancelAll() {
    for (auto& c : calls_) c.cancelled = true;
    // During a run the entries stay flagged, for runDue to sweep when it finishes.
    if (!running_) calls_.clear();
}

bool DelayedCalls::pending(std::uint64_t id) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id && !c.cancelled; });
}

bool DelayedCalls::anyPendingOf(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && !c.cancelled; });
}

void DelayedCalls::runDue() {
    running_ = true;
    const double now = time_.timeAsDouble();
    const std::uint64_t frame = time_.frameCount();
    // Collect what is due first, earliest first, so calls scheduled meanwhile wait.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& c : calls_)
        if (!c.cancelled && c.frame < frame && c.due <= now) due.emplace_back(c.due, c.id);
    // Pairs sort by due time, then by id, so calls due at the same moment run in the order they
    // were scheduled.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        // Looked up afresh by id, since an earlier call may have cancelled this one or grown the
        // list and moved its entries.
        auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled) continue;
        if (!it->ownerRef) { // destroyed without cancelling: drop the call
            it->cancelled = true;
            continue;
        }
        // Copied, because the function may schedule more calls and so reallocate the list that
        // holds it.
        std::function<void()> fn = it->call;
        if (it->interval > 0) {
            // Counted from the due time, not from now, so late frames cause no drift: due at 1.0
            // with interval 0.5 and run at 1.2, it is next due at 1.5. After a long frame it
            // catches up by one call per frame.
            it->due += it->interval;
            it->frame = frame;
        } else {
            it->cancelled = true;
        }
        fn();
    }
    running_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

} // namespace engine
