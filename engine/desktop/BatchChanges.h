// Where two frames' 2D drawing differ, and where a frame's 2D drawing hides what is under it, in
// whole screen pixels: what lets a frame redraw only the parts of the screen that changed.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/SpriteBatch.h"

namespace engine {

class BatchChanges {
public:
    // Adds to `into` the pixels that the triangles of `before` and `after` that differ touch (both
    // where a triangle was and where it is now). The two must come in the same runs of the same
    // textures; false when their vertex counts differ, and the whole screen may have changed.
    static bool changedAreas(const std::vector<Vertex2D>& before, const std::vector<Vertex2D>& after,
                             PixelRegion& into, const PixelRect& screen);

    // The opaque parts of the upright rectangles of `batch` of at least `minArea` pixels,
    // each shrunk by `inset`: nothing drawn under the batch shows through them. Of a textured
    // rectangle with an opaque colour, the part whose samples read opaque texels alone counts
    // (the inner part of a rounded card's edge).
    std::vector<PixelRect> opaqueRects(const SpriteBatch& batch, int minArea, int inset);

private:
    struct TexelBox {
        int x0, y0, x1, y1;
        bool operator<(const TexelBox& o) const {
            return std::tie(x0, y0, x1, y1) < std::tie(o.x0, o.y0, o.x1, o.y1);
        }
    };
    // The largest box inside `box` (found by trimming rows and columns off its sides) whose texels
    // are all opaque; empty when there is none. Rows count from the top.
    TexelBox opaqueTexels(const Texture& texture, const TexelBox& box);

    // Remembered by (texture, version, box) while few.
    std::map<std::tuple<const Texture*, std::uint64_t, TexelBox>, TexelBox> known_;
};

} // namespace engine
