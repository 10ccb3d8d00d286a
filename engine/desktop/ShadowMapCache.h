// Whether the sun's shadow map must be drawn again: it is kept across frames while the sun's box
// (where it looks from, the region it covers, its size) and every caster in it (which mesh, where,
// how turned and scaled) are as they were when it was drawn. The casters are folded into one
// signature as they are visited, so the check costs a pass over the list and no copy of it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class ShadowMapCache {
public:
    // The frame's casters, in the order they will be drawn.
    void begin(const Mat4& worldToLight, int size);
    // `version` is the mesh's: a mesh whose vertices changed casts a new shadow.
    void addCaster(const void* mesh, std::uint64_t version, const Mat4& model);
    // True when the map drawn last does not show this frame's casters; the frame's key is then
    // remembered as the map's (the caller draws it).
    bool stale();
    // The map's contents are lost or were never drawn (a new context, a size change elsewhere).
    void invalidate() { valid_ = false; }

private:
    void mix(const void* data, std::size_t bytes);

    std::uint64_t building_ = 0;
    std::uint64_t drawn_ = 0;
    bool valid_ = false;
};

} // namespace engine
