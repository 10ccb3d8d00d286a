// The part of a rect a filled image shows for a fill amount, as triangles the renderer can
// draw directly (texture coordinates follow from each point's place in the rect).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left (the direction the sweep starts from, measured from the rect's centre).
struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    // Radial only: sweep clockwise from the origin.
    bool clockwise = true;
    float amount = 1; // 0..1
};

// Three points per triangle; empty for an amount of 0. A radial sweep is clipped to the rect,
// as if the rect were a square stretched to its shape.
std::vector<Vec2> fillTriangles(const UiRect& rect, const FillSettings& fill);

} // namespace engine
