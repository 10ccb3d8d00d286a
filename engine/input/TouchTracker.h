// The fingers on the screen across frames: their phases and deltas, and which finger stands in
// for the mouse (the one that landed while no other finger was down, as on a phone).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchTracker {
public:
    // A lift is deferred when its finger landed in the same frame, so every touch shows Began
    // on one frame and Ended on a later one.
    enum class Result { Applied, Deferred, Ignored };

    // Start of a frame: touches that ended last frame leave, the others turn Stationary.
    void startFrame();
    Result press(int fingerId, Vec2 position);
    Result move(int fingerId, Vec2 position);
    Result release(int fingerId, Vec2 position, bool cancelled);

    const std::vector<Touch>& touches() const { return touches_; }
    // The finger acting as the mouse, while it is down.
    std::optional<int> primaryFinger() const { return primary_; }

private:
    Touch* find(int fingerId);

    std::vector<Touch> touches_;
    std::vector<int> beganThisFrame_;
    std::optional<int> primary_;
};

} // namespace engine
