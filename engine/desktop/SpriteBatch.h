// A frame's 2D drawing as plain data: coloured, optionally textured triangles in screen pixels
// (origin bottom-left) grouped into runs that share a texture, in drawing order. The UI and the
// GUI pass are turned into one of these, then drawn with one buffer upload and a call per run.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
    Vec2 position{0, 0};
    // Texture coordinates with v up from the bottom row (the renderer flips to the stored order).
    Vec2 uv{0, 0};
    Color color = Color::white();
};

struct BatchRun {
    // Null draws the colour alone.
    TexturePtr texture;
    std::size_t first = 0;
    std::size_t count = 0;
};

class SpriteBatch {
public:
    void clear();
    // Vertices come in threes; a run starts wherever the texture changes.
    void addTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const TexturePtr& texture);
    // An axis-aligned rectangle with texture coordinates from uvMin to uvMax.
    void addRect(Vec2 min, Vec2 max, const Color& color, const TexturePtr& texture = nullptr,
                 Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<BatchRun>& runs() const { return runs_; }
    std::size_t triangleCount() const { return vertices_.size() / 3; }
    bool empty() const { return vertices_.empty(); }
    // True when one untextured, fully opaque rectangle covers the whole 0..width x 0..height
    // screen: whatever is drawn under the batch cannot be seen (a fade panel at its darkest).
    bool coversOpaquely(float width, float height) const;

private:
    void startRun(const TexturePtr& texture);

    std::vector<Vertex2D> vertices_;
    std::vector<BatchRun> runs_;
};

} // namespace engine
