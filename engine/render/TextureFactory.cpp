/*
 * Fills new textures pixel by pixel from float colours, which are converted to bytes only at the
 * end. The loops take their limits from the texture rather than the arguments, because the texture
 * turns negative sizes into zero. Noise draws its random values from a generator of its own, so no
 * state passes between calls.
 */
#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SeededRandom.h"

namespace engine {
namespace {
// Clamped before scaling, since a value outside 0 to 1 would wrap in the byte. Rounds to nearest:
// 0.5 becomes 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Flat at 0 and 1, so neighbouring noise cells meet without a visible crease.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

Rgba8 TextureFactory::toRgba8(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

TexturePtr TextureFactory::solid(int width, int height, const Color& color) {
    return std::make_shared<Texture>(width, height, toRgba8(color));
}

TexturePtr TextureFactory::checker(int width, int height, int cellSize, const Color& first,
                                   const Color& second) {
    auto t = std::make_shared<Texture>(width, height);
    // A cell size below 1 would divide by zero in the loop.
    cellSize = std::max(cellSize, 1);
    const Rgba8 a = toRgba8(first), b = toRgba8(second);
    auto& px = t->mutablePixels();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            px[static_cast<std::size_t>(y) * t->width() + x] =
                ((x / cellSize + y / cellSize) % 2 == 0) ? a : b;
    return t;
}

TexturePtr TextureFactory::gradient(int width, int height, const Color& start, const Color& end,
                                    GradientDirection direction) {
    auto t = std::make_shared<Texture>(width, height);
    auto& px = t->mutablePixels();
    const int steps = direction == GradientDirection::TopToBottom ? t->height() : t->width();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const int i = direction == GradientDirection::TopToBottom ? y : x;
            // Dividing by steps - 1 puts the end colour exactly on the last row or column: four
            // rows give 0, 1/3, 2/3 and 1. A single step shows the start colour.
            const float f = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
            px[static_cast<std::size_t>(y) * t->width() + x] = toRgba8(Color::lerp(start, end, f));
        }
    return t;
}

TexturePtr TextureFactory::noise(int width, int height, std::uint64_t seed, const Color& low,
                                 const Color& high, int cellSize) {
    auto t = std::make_shared<Texture>(width, height);
    cellSize = std::max(cellSize, 1);
    // One random value per lattice corner; the lattice wraps so the picture tiles.
    const int cellsX = std::max(1, (t->width() + cellSize - 1) / cellSize);
    // Rounded up so a partial cell gets its own corner: 20 pixels with cells of 8 need 3.
    const int cellsY = std::max(1, (t->height() + cellSize - 1) / cellSize);
    SeededRandom rng(seed);
    std::vector<float> lattice(static_cast<std::size_t>(cellsX) * cellsY);
    for (float& v : lattice)
        v = rng.value();
    // The corner past the last wraps to the first, which also keeps the index within the lattice.
    auto at = [&](int cx, int cy) {
        return lattice[static_cast<std::size_t>(cy % cellsY) * cellsX + cx % cellsX];
    };
    auto& px = t->mutablePixels();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const int cx = x / cellSize, cy = y / cellSize;
            const float fx = smooth(static_cast<float>(x % cellSize) / static_cast<float>(cellSize));
            const float fy = smooth(static_cast<float>(y % cellSize) / static_cast<float>(cellSize));
            // Blends along x on the cell's upper and lower edges; fy then blends between the two
            // results.
            const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * fx;
            const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * fx;
            px[static_cast<std::size_t>(y) * t->width() + x] =
                toRgba8(Color::lerp(low, high, top + (bottom - top) * fy));
        }
    return t;
}

} // namespace engine
