// Textures made in code (the game ships no image files for its surfaces): solid colours,
// checkers, gradients and smooth value noise. Every fill is deterministic.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class GradientDirection { TopToBottom, LeftToRight };

class TextureFactory {
public:
    static Rgba8 toRgba8(const Color& c);

    static TexturePtr solid(int width, int height, const Color& color);
    // Squares of `cellSize` pixels, `first` in the top-left corner.
    static TexturePtr checker(int width, int height, int cellSize, const Color& first, const Color& second);
    // From `start` at the top (or left) edge to `end` at the bottom (or right) edge.
    static TexturePtr gradient(int width, int height, const Color& start, const Color& end,
                               GradientDirection direction = GradientDirection::TopToBottom);
    // Smooth value noise between two colours with features about `cellSize` pixels across;
    // it tiles when the size is a multiple of the cell size. The same seed gives the same picture.
    static TexturePtr noise(int width, int height, std::uint64_t seed, const Color& low, const Color& high,
                            int cellSize = 8);
};

} // namespace engine
