// A multicast callback list: handlers attach with subscribe, which returns a token, and detach with
// unsubscribe(token) or clear(). Used for button clicks, ad events and the game's own notifications
// (weapon changes, hit points, alarms…).
//
// Rules while the event is being raised:
// - a handler detached during the call (by itself or by an earlier handler) is not called after that;
// - a handler attached during the call waits for the next invoke;
// - a handler subscribed with an owner is never called once that owner (an object or component) has
//   been destroyed; it is dropped at the next invoke.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Zero is never issued, so a default token detaches nothing. Tokens are never reused, and no two
// events of the process ever issue the same one, so a token names one handler of one event.
using EventToken = std::uint64_t;

namespace detail {
inline EventToken nextEventToken() {
    static std::atomic<EventToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is not attached (token 0).
    EventToken subscribe(Handler handler) { return attach(std::move(handler), 0, 0); }
    // The handler lives as long as `owner`: after the owner's destruction it is never called.
    EventToken subscribe(const Handled& owner, Handler handler) {
        if (owner.handleGeneration() == 0) return 0;
        return attach(std::move(handler), owner.handleIndex(), owner.handleGeneration());
    }
    // False when the token is not attached (already detached, or of another event).
    bool unsubscribe(EventToken token) {
        auto it = find(token);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    // Attached handlers, counting those whose owner is gone until the next invoke drops them.
    std::size_t handlerCount() const { return entries_.size(); }
    bool attached(EventToken token) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
    }

    // Calls the attached handlers in the order they were attached. The caller keeps the event's owner
    // alive for the call: a handler may drop the last other reference to it.
    void invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.ownerAlive(); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot)
            if (entry.ownerAlive() && attached(entry.token)) (*entry.handler)(args...);
    }

private:
    struct Entry {
        EventToken token;
        // Shared so the snapshot keeps a handler alive while it runs, even if it detaches itself.
        std::shared_ptr<Handler> handler;
        std::uint32_t ownerIndex;
        std::uint32_t ownerGeneration; // 0: no owner
        bool ownerAlive() const {
            return ownerGeneration == 0 || detail::HandleTable::instance().alive(ownerIndex, ownerGeneration);
        }
    };

    EventToken attach(Handler handler, std::uint32_t ownerIndex, std::uint32_t ownerGeneration) {
        if (!handler) return 0;
        const EventToken token = detail::nextEventToken();
        entries_.push_back({token, std::make_shared<Handler>(std::move(handler)), ownerIndex, ownerGeneration});
        return token;
    }
    typename std::vector<Entry>::iterator find(EventToken token) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
    }

    std::vector<Entry> entries_;
};

} // namespace engine
