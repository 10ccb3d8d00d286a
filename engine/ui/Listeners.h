// A list of callbacks that can be added and removed at run time by id (a button's click
// listeners). Invoking calls them in the order they were added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args> class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // Ids are never reused, so removing with a stale id cannot hit a newer listener.
    ListenerId add(Callback callback) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    bool remove(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }

    // A listener added during the call waits for the next one; a listener removed during the
    // call (by itself or another) is not called after its removal.
    void invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!contains(e.id)) continue;
            e.callback(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };
    bool contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

} // namespace engine
