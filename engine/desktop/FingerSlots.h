// SDL names fingers with large arbitrary numbers; the engine wants small finger ids (0 and up)
// that are reused once a finger lifts, as touch screens number them. Each finger down holds the
// lowest id that was free when it landed.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class FingerSlots {
public:
    // The id of a finger that just landed (the one it already holds if SDL repeats the press).
    int press(std::int64_t deviceFinger);
    // The id of a finger that is down; nothing for a finger never pressed (its press was lost).
    std::optional<int> find(std::int64_t deviceFinger) const;
    // Frees the finger's id and returns it; nothing for an unknown finger.
    std::optional<int> release(std::int64_t deviceFinger);
    void clear() { slots_.clear(); }
    std::size_t size() const { return slots_.size(); }

private:
    std::vector<std::pair<std::int64_t, int>> slots_;
};

} // namespace engine
