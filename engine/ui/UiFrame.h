// Where a UI element sits: its rect in its own units (origin at its pivot) and how those units
// map to screen pixels. Children are placed inside their parent's frame.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct UiFrame {
    UiRect rect;
    // Screen position of the element's pivot (its local origin), in pixels.
    Vec2 origin{0, 0};
    // Screen pixels per local unit: the canvas scale times the scales of the element and its parents.
    Vec2 scale{1, 1};
    // Degrees counter-clockwise, for drawing only: layout and hit tests use the unturned rect.
    float rotation = 0;

    Vec2 toScreen(Vec2 local) const { return origin + scale * local; }
    Vec2 toLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0,
                scale.y != 0 ? (screen.y - origin.y) / scale.y : 0};
    }
    UiRect screenRect() const {
        Vec2 a = toScreen(rect.min), b = toScreen(rect.max);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // The pivot as a fraction of the rect.
    Vec2 pivot() const {
        Vec2 s = rect.size();
        return {s.x != 0 ? -rect.min.x / s.x : 0.5f, s.y != 0 ? -rect.min.y / s.y : 0.5f};
    }
};

} // namespace engine
