// A press, move or release of a pointer (the mouse or one finger) in the order it happened
// this frame; the UI routes these to buttons and on-screen controls.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Pressed, Moved, Released, Cancelled };

// The mouse's pointer id; fingers use their finger id (0 and up).
inline constexpr int mousePointerId = -1;

struct PointerEvent {
    PointerPhase phase = PointerPhase::Pressed;
    int pointerId = mousePointerId;
    // Screen pixels, origin bottom-left.
    Vec2 position{0, 0};
};

} // namespace engine
