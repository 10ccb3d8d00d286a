// A part of the screen as a few whole-pixel rectangles (origin bottom-left), for drawing only
// where a frame changed. Rectangles for which one box around both wastes little are joined as
// they come, and past a handful the pair whose join wastes least is joined, so the list stays
// short. They may overlap (drawing a pixel twice is harmless where each rectangle is drawn
// whole in turn), so the area is an upper bound.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct PixelRect {
    // x0 and y0 are in it, x1 and y1 just past it.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelRect joined(const PixelRect& o) const;
    PixelRect clippedTo(const PixelRect& o) const;
    PixelRect grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // Appends to `out` the up to four rectangles that make up this one without `hole`.
    void without(const PixelRect& hole, std::vector<PixelRect>& out) const;
    bool operator==(const PixelRect&) const = default;
};

class PixelRegion {
public:
    explicit PixelRegion(int maxRects = 8) : maxRects_(maxRects) {}

    // Adds `r` clipped to `within`.
    void add(const PixelRect& r, const PixelRect& within);
    void add(const PixelRegion& other, const PixelRect& within);
    // Every rectangle grown by `by` pixels on each side, clipped to `within`.
    void grow(int by, const PixelRect& within);
    void clear() { rects_.clear(); }

    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // The sum of the rectangles' areas (at least the pixels they cover).
    std::int64_t area() const;

private:
    void settle();

    int maxRects_;
    std::vector<PixelRect> rects_;
};

} // namespace engine
