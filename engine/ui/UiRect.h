// An axis-aligned rectangle in UI space (screen pixels, or an element's own units), y up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static UiRect fromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a tap on the border of a button still reaches it.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

} // namespace engine
