// Reads sprite batches back in tests: the box around some of their vertices.
#pragma once

#include <algorithm>
#include <limits>

#include "engine/desktop/SpriteBatch.h"
#include "engine/ui/UiRect.h"

namespace desktoptest {

// The box starts inside out, so the first vertex sets both corners; with no vertex in range it
// comes back that way, min above max. Testing i - first rather than first + count keeps the
// default count from overflowing.
inline engine::UiRect boundsOf(const engine::SpriteBatch& batch, std::size_t first = 0,
                               std::size_t count = std::numeric_limits<std::size_t>::max()) {
    constexpr float big = std::numeric_limits<float>::max();
    engine::UiRect r{{big, big}, {-big, -big}};
    const auto& v = batch.vertices();
    for (std::size_t i = first; i < v.size() && i - first < count; ++i) {
        r.min = glm::min(r.min, v[i].position);
        r.max = glm::max(r.max, v[i].position);
    }
    return r;
}

// Covers the uv of every vertex; an empty batch gives the inside-out box.
inline engine::UiRect uvBoundsOf(const engine::SpriteBatch& batch) {
    constexpr float big = std::numeric_limits<float>::max();
    engine::UiRect r{{big, big}, {-big, -big}};
    for (const auto& v : batch.vertices()) {
        r.min = glm::min(r.min, v.uv);
        r.max = glm::max(r.max, v.uv);
    }
    return r;
}

} // namespace desktoptest
