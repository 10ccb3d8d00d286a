/*
 * Tracks how far round the lap a racer has come, as an index into the sorted sensor numbers. Each
 * update moves that index forward only by small steps, and the position update reads the resulting
 * cap and lap permission, then calls back when a lap is counted so that the index wraps.
 */
#include "game/racing/Rankline_CheckpointLimiter.h"

#include <algorithm>
#include <limits>

#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/Rankline_TrackedRacer.h"

const Rankline_TrackedRacer* Rankline_CheckpointLimiter::racer() const {
    return dynamic_cast<const Rankline_TrackedRacer*>(racer_.get());
}

// Succeeds once the storage yields at least one sensor, and is retried each update until then;
// sensors added later are not picked up.
bool Rankline_CheckpointLimiter::loadNumbers() {
    if (!numbers_.empty()) return true;
    if (!racer_) racer_ = dynamic_cast<engine::Component*>(getComponent<Rankline_TrackedRacer>());
    const Rankline_TrackedRacer* tracked = racer();
    const Rankline_Storage* storage = tracked ? tracked->courseStorage() : nullptr;
    if (!storage) return false;
    for (const auto& ref : storage->allPositionSensors)
        if (const Rankline_PositionSensor* sensor = ref.get()) numbers_.push_back(sensor->thisPosition);
    std::sort(numbers_.begin(), numbers_.end());
    // Sensors sharing a number take one index: 1, 2, 2, 3 becomes 1, 2, 3.
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    return !numbers_.empty();
}

int Rankline_CheckpointLimiter::indexOf(float number) const {
    auto it = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    if (it == numbers_.end() || *it != number) return -1;
    return static_cast<int>(it - numbers_.begin());
}

float Rankline_CheckpointLimiter::limitedPosition() const {
    // Before the racer has been seen on the course there is nothing to hold it to.
    if (reached_ < 0 || numbers_.empty()) return std::numeric_limits<float>::max();
    // With ten numbers and a window of 2, a reached index of 4 caps at index 6, and 8 caps at 9,
    // the last.
    std::size_t cap = std::min(numbers_.size() - 1, static_cast<std::size_t>(reached_ + std::max(window, 1)));
    return numbers_[cap];
}

bool Rankline_CheckpointLimiter::allowsForwardLap() const {
    return !numbers_.empty() && reached_ == static_cast<int>(numbers_.size()) - 1;
}

void Rankline_CheckpointLimiter::forwardLap() { reached_ = 0; }

void Rankline_CheckpointLimiter::backwardLap() {
    if (!numbers_.empty()) reached_ = static_cast<int>(numbers_.size()) - 1;
}

void Rankline_CheckpointLimiter::update() {
    if (!loadNumbers()) return;
    const Rankline_TrackedRacer* tracked = racer();
    if (!tracked) return;
    int at = indexOf(tracked->neareastPosition());
    if (at < 0) return;
    if (reached_ < 0) {
        reached_ = at;
        return;
    }
    // From index 4 with a window of 2, only 5 and 6 advance it; 7 is a cut and 3 a step back.
    if (at > reached_ && at <= reached_ + std::max(window, 1)) reached_ = at;
}
