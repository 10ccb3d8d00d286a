// One finger on the screen as a frame sees it: where it is, how far it moved since the last
// frame and where it is in its life.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Began on the frame the finger lands, Moved or Stationary while it stays, Ended (or Cancelled,
// when the system takes the touch away) on the frame after it lifts; then it leaves the list.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin bottom-left.
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// What a device reports for a finger that is down: `Input::setTouches` turns a list of these
// into began, moved and ended touches.
struct TouchPoint {
    int fingerId = 0;
    Vec2 position{0, 0};
};

} // namespace engine
