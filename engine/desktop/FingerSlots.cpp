/*
 * Gives each finger on the device a small id that it keeps until released.
 */
#include "engine/desktop/FingerSlots.h"

#include <algorithm>

namespace engine {

int FingerSlots::press(std::int64_t deviceFinger) {
    if (auto held = find(deviceFinger)) return *held;
    int id = 0;
    // Takes the lowest free id: with 0 and 2 held, a new finger gets 1. A finger already held
    // keeps its id.
    while (std::any_of(slots_.begin(), slots_.end(), [id](const auto& s) { return s.second == id; }))
        ++id;
    slots_.emplace_back(deviceFinger, id);
    return id;
}

std::optional<int> FingerSlots::find(std::int64_t deviceFinger) const {
    for (const auto& [finger, id] : slots_)
        if (finger == deviceFinger) return id;
    return std::nullopt;
}

std::optional<int> FingerSlots::release(std::int64_t deviceFinger) {
    auto it =
        std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s.first == deviceFinger; });
    if (it == slots_.end()) return std::nullopt;
    const int id = it->second;
    slots_.erase(it);
    return id;
}

} // namespace engine
