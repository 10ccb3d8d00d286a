/*
 * Rectangle arithmetic, and a region that keeps its rectangle list short. Each add() clips the
 * newcomer, drops it if one held rectangle already covers it, and otherwise lets settle() join
 * pairs until no join is cheap and the count is within the limit.
 */
#include "engine/desktop/PixelRegion.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Joining two rectangles may cover this many pixels that neither held: one draw over a slightly
// bigger box beats two draws whose set-up costs as much as the pixels.
constexpr std::int64_t joinSlack = 32 * 32;
} // namespace

PixelRect PixelRect::joined(const PixelRect& o) const {
    // An empty rectangle must not stretch the box towards its own corner.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::clippedTo(const PixelRect& o) const {
    const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

void PixelRect::without(const PixelRect& hole, std::vector<PixelRect>& out) const {
    if (!overlaps(hole)) {
        if (!empty()) out.push_back(*this);
        return;
    }
    // Full-width bands below and above the hole, then what is left and right of it between them.
    const int low = std::max(y0, hole.y0), high = std::min(y1, hole.y1);
    // Taking {4, 4, 6, 6} from {0, 0, 10, 10} gives {0, 0, 10, 4}, {0, 6, 10, 10}, {0, 4, 4, 6}
    // and {6, 4, 10, 6}. Where the hole reaches an edge, that piece comes out empty and is
    // skipped.
    const PixelRect pieces[] = {{x0, y0, x1, low},
                                {x0, high, x1, y1},
                                {x0, low, std::max(x0, hole.x0), high},
                                {std::min(x1, hole.x1), low, x1, high}};
    for (const PixelRect& piece : pieces)
        if (!piece.empty()) out.push_back(piece);
}

void PixelRegion::add(const PixelRect& r, const PixelRect& within) {
    const PixelRect clipped = r.clippedTo(within);
    if (clipped.empty()) return;
    for (const PixelRect& held : rects_)
        if (held.contains(clipped)) return;
    rects_.push_back(clipped);
    settle();
}

void PixelRegion::add(const PixelRegion& other, const PixelRect& within) {
    for (const PixelRect& r : other.rects_)
        add(r, within);
}

void PixelRegion::grow(int by, const PixelRect& within) {
    std::vector<PixelRect> old;
    // The list starts again from nothing, so the grown rectangles are clipped and joined afresh.
    old.swap(rects_);
    for (const PixelRect& r : old)
        add(r.grown(by), within);
}

std::int64_t PixelRegion::area() const {
    std::int64_t sum = 0;
    for (const PixelRect& r : rects_)
        sum += r.area();
    return sum;
}

void PixelRegion::settle() {
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        std::size_t bestA = 0, bestB = 0;
        std::int64_t bestWaste = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < rects_.size(); ++a)
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                const PixelRect& ra = rects_[a];
                const PixelRect& rb = rects_[b];
                // Negative when the two overlap enough. Two 10 by 10 squares 10 pixels apart in a
                // row waste 300 - 200 = 100, so they are joined.
                const std::int64_t waste = ra.joined(rb).area() - ra.area() - rb.area();
                const bool must = waste <= joinSlack;
                if (must || static_cast<int>(rects_.size()) > maxRects_) {
                    // A cheap join outranks any forced one, and the first cheap pair found wins.
                    const std::int64_t rank = must ? std::numeric_limits<std::int64_t>::min() : waste;
                    if (rank < bestWaste) {
                        bestWaste = rank;
                        bestA = a;
                        bestB = b;
                    }
                }
            }
        if (bestWaste != std::numeric_limits<std::int64_t>::max()) {
            rects_[bestA] = rects_[bestA].joined(rects_[bestB]);
            // bestB is always the later index, so erasing it leaves bestA in place. Every join
            // shortens the list, so the loop ends; it runs again because the larger box may now be
            // close to others.
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
            joinedAny = true;
        }
    }
}

} // namespace engine
