/*
 * Collects triangles into one vertex list and records which stretch of it uses which texture. Each
 * triangle passes through startRun() before its vertices are stored, so runs cover the list
 * without gaps.
 */
#include "engine/desktop/SpriteBatch.h"

namespace engine {

void SpriteBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void SpriteBatch::startRun(const TexturePtr& texture) {
    // Only the last run can grow; merging with an earlier one would change the drawing order.
    if (!runs_.empty() && runs_.back().texture == texture) return;
    // The count starts at 0 and addTriangle() raises it.
    runs_.push_back({texture, vertices_.size(), 0});
}

void SpriteBatch::addTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                              const TexturePtr& texture) {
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

} // namespace engine
