#include "engine/desktop/BatchChanges.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

PixelRect pixelsOf(const Vertex2D* v) {
    Vec2 lo = v[0].position, hi = v[0].position;
    for (int k = 1; k < 3; ++k) {
        lo = glm::min(lo, v[k].position);
        hi = glm::max(hi, v[k].position);
    }
    // A pixel a triangle's filtered edge may still tint lies within one of its box.
    return {static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
            static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
}

bool same(const Vertex2D& a, const Vertex2D& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

struct UprightRect {
    Vec2 lo, hi, uvLo, uvHi;
};

// Six vertices that are two triangles on the corners of one upright box, sharing its diagonal.
std::optional<UprightRect> uprightRect(const Vertex2D* v) {
    UprightRect r{{1e30f, 1e30f}, {-1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int k = 0; k < 6; ++k) {
        r.lo = glm::min(r.lo, v[k].position);
        r.hi = glm::max(r.hi, v[k].position);
        r.uvLo = glm::min(r.uvLo, v[k].uv);
        r.uvHi = glm::max(r.uvHi, v[k].uv);
    }
    for (int k = 0; k < 6; ++k) {
        const Vec2 p = v[k].position;
        if ((p.x != r.lo.x && p.x != r.hi.x) || (p.y != r.lo.y && p.y != r.hi.y)) return std::nullopt;
    }
    int shared = 0;
    Vec2 ends[2];
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (v[a].position == v[b].position && shared < 2) ends[shared++] = v[a].position;
    if (shared != 2 || ends[0].x == ends[1].x || ends[0].y == ends[1].y) return std::nullopt;
    return r;
}

} // namespace

bool BatchChanges::changedAreas(const std::vector<Vertex2D>& before, const std::vector<Vertex2D>& after,
                                PixelRegion& into, const PixelRect& screen) {
    if (before.size() != after.size()) return false;
    for (std::size_t i = 0; i + 3 <= after.size(); i += 3) {
        if (same(before[i], after[i]) && same(before[i + 1], after[i + 1]) &&
            same(before[i + 2], after[i + 2]))
            continue;
        into.add(pixelsOf(&before[i]), screen);
        into.add(pixelsOf(&after[i]), screen);
    }
    return true;
}

BatchChanges::TexelBox BatchChanges::opaqueTexels(const Texture& texture, const TexelBox& box) {
    const auto key = std::make_tuple(&texture, texture.version(), box);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    TexelBox b = box;
    auto rowClear = [&](int y) {
        int n = 0;
        for (int x = b.x0; x < b.x1; ++x)
            n += texture.pixel(x, y).a != 255;
        return static_cast<float>(n) / static_cast<float>(b.x1 - b.x0);
    };
    auto columnClear = [&](int x) {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y)
            n += texture.pixel(x, y).a != 255;
        return static_cast<float>(n) / static_cast<float>(b.y1 - b.y0);
    };
    // The side with the largest share of see-through texels goes first, so a band whose outer rows
    // are clear loses those rows and keeps its width.
    while (b.x0 < b.x1 && b.y0 < b.y1) {
        const float sides[4] = {rowClear(b.y0), rowClear(b.y1 - 1), columnClear(b.x0), columnClear(b.x1 - 1)};
        const int worst = static_cast<int>(std::max_element(sides, sides + 4) - sides);
        if (sides[worst] == 0) break;
        if (worst == 0)
            ++b.y0;
        else if (worst == 1)
            --b.y1;
        else if (worst == 2)
            ++b.x0;
        else
            --b.x1;
    }
    if (b.x0 >= b.x1 || b.y0 >= b.y1) b = {0, 0, 0, 0};
    if (known_.size() > 256) known_.clear();
    known_[key] = b;
    return b;
}

std::vector<PixelRect> BatchChanges::opaqueRects(const SpriteBatch& batch, int minArea, int inset) {
    std::vector<PixelRect> found;
    const std::vector<Vertex2D>& v = batch.vertices();
    for (const BatchRun& run : batch.runs())
        for (std::size_t i = run.first; i + 6 <= run.first + run.count; i += 3) {
            const std::optional<UprightRect> r = uprightRect(&v[i]);
            if (!r || (r->hi.x - r->lo.x) * (r->hi.y - r->lo.y) < static_cast<float>(minArea)) continue;
            bool opaque = true;
            for (std::size_t k = i; k < i + 6; ++k) {
                opaque = opaque && v[k].color.a >= 0.999f;
                // Texture coordinates must grow with the position, as a plain or sliced image's do.
                const Vec2 p = v[k].position, uv = v[k].uv;
                opaque = opaque && (p.x == r->lo.x) == (uv.x == r->uvLo.x) &&
                         (p.y == r->lo.y) == (uv.y == r->uvLo.y);
            }
            if (!opaque) continue;
            Vec2 lo = r->lo, hi = r->hi;
            if (const Texture* t = run.texture.get()) {
                const int w = t->width(), h = t->height();
                if (w <= 0 || h <= 0 || static_cast<int>(t->pixels().size()) < w * h) continue;
                // The texels the rectangle samples and one more around (rows from the top), the
                // opaque box inside them, and the part of the rectangle whose linear samples read
                // that box alone: half a texel in from its sides, but up to the texture's own
                // sides, where the clamped filter reads the edge texel only. Back in screen pixels.
                const Vec2 uvSize = r->uvHi - r->uvLo;
                if (uvSize.x <= 0 || uvSize.y <= 0) continue;
                const TexelBox sampled{
                    std::clamp(static_cast<int>(std::floor(r->uvLo.x * w)) - 1, 0, w - 1),
                    std::clamp(static_cast<int>(std::floor((1 - r->uvHi.y) * h)) - 1, 0, h - 1),
                    std::clamp(static_cast<int>(std::ceil(r->uvHi.x * w)) + 1, 1, w),
                    std::clamp(static_cast<int>(std::ceil((1 - r->uvLo.y) * h)) + 1, 1, h)};
                const TexelBox o = opaqueTexels(*t, sampled);
                if (o.x1 <= o.x0) continue;
                const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                const Vec2 safeLo{o.x0 == 0 ? 0.0f : (static_cast<float>(o.x0) + 0.5f) / fw,
                                  o.y1 == h ? 0.0f : 1 - (static_cast<float>(o.y1) - 0.5f) / fh};
                const Vec2 safeHi{o.x1 == w ? 1.0f : (static_cast<float>(o.x1) - 0.5f) / fw,
                                  o.y0 == 0 ? 1.0f : 1 - (static_cast<float>(o.y0) + 0.5f) / fh};
                const Vec2 uvLo = glm::max(r->uvLo, safeLo), uvHi = glm::min(r->uvHi, safeHi);
                if (uvLo.x >= uvHi.x || uvLo.y >= uvHi.y) continue;
                lo = r->lo + (uvLo - r->uvLo) / uvSize * (r->hi - r->lo);
                hi = r->lo + (uvHi - r->uvLo) / uvSize * (r->hi - r->lo);
            }
            // Only the pixels wholly inside the box are surely covered.
            const PixelRect px{static_cast<int>(std::ceil(lo.x)), static_cast<int>(std::ceil(lo.y)),
                               static_cast<int>(std::floor(hi.x)), static_cast<int>(std::floor(hi.y))};
            if (!px.empty()) found.push_back(px);
            i += 3; // the pair is one rectangle
        }
    // A sliced card's middle, sides, top and bottom meet edge to edge: joined into the bands across
    // and down the card before they are shrunk, so no seam opens between them.
    std::vector<PixelRect> out;
    for (const bool across : {true, false}) {
        std::vector<PixelRect> bands = found;
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t a = 0; a < bands.size() && !joined; ++a)
                for (std::size_t b = a + 1; b < bands.size() && !joined; ++b) {
                    const PixelRect &ra = bands[a], &rb = bands[b];
                    // Pieces meeting on a fractional pixel each leave that pixel out: one apart meet.
                    const bool meet =
                        across ? ra.y0 == rb.y0 && ra.y1 == rb.y1 && ra.x1 + 1 >= rb.x0 && rb.x1 + 1 >= ra.x0
                               : ra.x0 == rb.x0 && ra.x1 == rb.x1 && ra.y1 + 1 >= rb.y0 && rb.y1 + 1 >= ra.y0;
                    if (!meet) continue;
                    bands[a] = ra.joined(rb);
                    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                }
        }
        for (const PixelRect& band : bands) {
            const PixelRect shrunk = band.grown(-inset);
            if (!shrunk.empty() && std::find(out.begin(), out.end(), shrunk) == out.end())
                out.push_back(shrunk);
        }
    }
    return out;
}

} // namespace engine
