// The window's size in SDL's coordinates (points, origin top-left) and in drawable pixels, and
// the conversions from what SDL reports to engine screen pixels (origin bottom-left). On a
// high-DPI display one point covers several pixels, so every position is scaled as well as flipped.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct WindowMetrics {
    Vec2 windowSize{1280, 720};
    Vec2 drawableSize{1280, 720};

    // Drawable pixels per window point on each axis (1 without high DPI).
    Vec2 pixelScale() const;
    // A point in window coordinates (may be fractional) to screen pixels.
    Vec2 toScreen(Vec2 windowPoint) const;
    // SDL's integer mouse position names a point-sized cell; its centre is where the pointer is,
    // so the top row and the left column both land inside the screen.
    Vec2 mouseToScreen(int x, int y) const;
    // Relative motion in points (y down) to pixels (y up).
    Vec2 motionToScreen(float dx, float dy) const;
    // A finger's position as SDL reports it, 0..1 across the window from its top-left corner.
    Vec2 touchToScreen(float normalisedX, float normalisedY) const;
};

} // namespace engine
