// An axis-aligned rectangle: a camera's viewport in screen fractions, a pixel area on screen,
// or a GUI rectangle. x, y is the corner with the smallest coordinates.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges at the minimum are inside, edges at the maximum are not, so tiled rects never share a point.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    static Rect fromCenter(const Vec2& center, const Vec2& size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
};

} // namespace engine
