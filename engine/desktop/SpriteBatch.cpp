/*
 * Collects triangles into one vertex list and cuts it into runs, each a texture with the start and
 * count of its vertices. A rectangle becomes two triangles that take the same path as single ones.
 * The full-screen test later recognises such a pair from its vertices alone.
 */
#include "engine/desktop/SpriteBatch.h"

#include <vector>

namespace engine {

void SpriteBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void SpriteBatch::startRun(const TexturePtr& texture) {
    // Only the last run is looked at: going back to an earlier texture opens a new run, which
    // keeps the drawing order.
    if (!runs_.empty() && runs_.back().texture == texture) return;
    runs_.push_back({texture, vertices_.size(), 0});
}

void SpriteBatch::addTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                              const TexturePtr& texture) {
    // Comes before the vertices, since a new run's first is the vertex count at that moment.
    startRun(texture);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    runs_.back().count += 3;
}

void SpriteBatch::addRect(Vec2 min, Vec2 max, const Color& color, const TexturePtr& texture, Vec2 uvMin,
                          Vec2 uvMax) {
    const Vertex2D bl{min, uvMin, color};
    const Vertex2D br{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    const Vertex2D tr{max, uvMax, color};
    const Vertex2D tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    addTriangle(bl, br, tr, texture);
    addTriangle(bl, tr, tl, texture);
}

bool SpriteBatch::coversOpaquely(float width, float height) const {
    for (const BatchRun& run : runs_) {
        if (run.texture) continue;
        // A rectangle is two triangles in a row, each on three corners of their common box, that
        // share the box's diagonal.
        for (std::size_t i = run.first; i + 6 <= run.first + run.count; i += 3) {
            Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            bool opaque = true;
            for (std::size_t k = i; k < i + 6; ++k) {
                lo = glm::min(lo, vertices_[k].position);
                hi = glm::max(hi, vertices_[k].position);
                opaque = opaque && vertices_[k].color.a >= 0.999f;
            }
            // Half a pixel of slack: at width 1280 the box must span from 0.5 or less to 1279.5 or
            // more.
            if (!opaque || lo.x > 0.5f || lo.y > 0.5f || hi.x < width - 0.5f || hi.y < height - 0.5f)
                continue;
            auto corner = [&](const Vec2& p) {
                const bool x = p.x == lo.x || p.x == hi.x, y = p.y == lo.y || p.y == hi.y;
                return x && y;
            };
            bool corners = true;
            for (std::size_t k = i; k < i + 6; ++k)
                corners = corners && corner(vertices_[k].position);
            if (!corners) continue;
            std::vector<Vec2> shared;
            for (std::size_t a = i; a < i + 3; ++a)
                for (std::size_t b = i + 3; b < i + 6; ++b)
                    if (vertices_[a].position == vertices_[b].position)
                        shared.push_back(vertices_[a].position);
            // Triangles bl, br, tr and bl, tr, tl share the diagonal bl to tr and pass; bl, br, tr
            // and bl, br, tl share the bottom edge, leave a gap at the top and fail.
            if (shared.size() == 2 && shared[0].x != shared[1].x && shared[0].y != shared[1].y) return true;
        }
    }
    return false;
}

} // namespace engine
