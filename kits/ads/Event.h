// An event an ad raises (loaded, closed, reward earned…): handlers attach with subscribe, which returns a
// token, and detach with unsubscribe(token) or clear(). A handler detached while the event is being raised
// (by an earlier handler of the same event) is not called; one attached meanwhile waits for the next time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kits::ads {

// Zero is never issued, so a default token detaches nothing.
using EventToken = std::uint64_t;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is not attached (token 0).
    EventToken subscribe(Handler handler) {
        if (!handler) return 0;
        const EventToken token = nextToken_++;
        handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    // False when the token is not attached (already detached, or of another event).
    bool unsubscribe(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { handlers_.clear(); }
    std::size_t handlerCount() const { return handlers_.size(); }
    bool attached(EventToken token) const {
        for (const auto& entry : handlers_)
            if (entry.token == token) return true;
        return false;
    }

    // Calls the attached handlers in the order they were attached. The caller keeps the event's owner
    // alive for the call: a handler may drop the last other reference to it.
    void invoke(Args... args) {
        const std::vector<Entry> snapshot = handlers_;
        for (const auto& entry : snapshot)
            if (attached(entry.token)) (*entry.handler)(args...);
    }

private:
    struct Entry {
        EventToken token;
        // Shared so the snapshot keeps a handler alive while it runs, even if it detaches itself.
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    EventToken nextToken_ = 1;
};

} // namespace kits::ads
