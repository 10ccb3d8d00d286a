/*
 * Shrinks a texture in two passes: the first adds each source pixel's channels to one target pixel
 * and counts it, the second divides the sums by the counts. The working buffers are sized by the
 * target, not the source.
 */
#include "engine/platform/ImageScaler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

TexturePtr ImageScaler::fitWithin(const TexturePtr& texture, int maxWidth, int maxHeight) {
    if (!texture || maxWidth <= 0 || maxHeight <= 0) return texture;
    const int width = texture->width();
    const int height = texture->height();
    if (width <= maxWidth && height <= maxHeight) return texture;
    // The smaller ratio makes both sides fit: 400 x 100 into 100 x 100 takes 0.25 and gives 100 x
    // 25.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // A thin side could truncate to 0: 1000 x 2 into 100 x 100 gives a height of 0.2, raised to 1.
    const int outWidth = std::clamp(static_cast<int>(width * scale), 1, maxWidth);
    const int outHeight = std::clamp(static_cast<int>(height * scale), 1, maxHeight);

    // Each source pixel adds to the target pixel it falls in (a box filter): one pass, any ratio.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(outWidth) * outHeight * 4, 0);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(outWidth) * outHeight, 0);
    const std::vector<Rgba8>& source = texture->pixels();
    for (int y = 0; y < height; ++y) {
        // Multiplied in 64 bits before dividing. Shrinking 5 rows to 2 sends rows 0 to 2 to row 0,
        // and rows 3 and 4 to row 1.
        const auto row = static_cast<std::size_t>(static_cast<std::int64_t>(y) * outHeight / height) * outWidth;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(static_cast<std::int64_t>(x) * outWidth / width);
            const Rgba8& p = source[static_cast<std::size_t>(y) * width + x];
            sums[at * 4 + 0] += p.r;
            sums[at * 4 + 1] += p.g;
            sums[at * 4 + 2] += p.b;
            sums[at * 4 + 3] += p.a;
            ++counts[at];
        }
    }
    auto out = std::make_shared<Texture>(outWidth, outHeight);
    std::vector<Rgba8>& pixels = out->mutablePixels();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // At least 1, so the division is always defined. Adding n / 2 rounds to nearest: a sum of
        // 5 over 2 pixels gives 3.
        const std::uint64_t n = std::max<std::uint64_t>(counts[i], 1);
        pixels[i] = Rgba8{static_cast<std::uint8_t>((sums[i * 4 + 0] + n / 2) / n),
                          static_cast<std::uint8_t>((sums[i * 4 + 1] + n / 2) / n),
                          static_cast<std::uint8_t>((sums[i * 4 + 2] + n / 2) / n),
                          static_cast<std::uint8_t>((sums[i * 4 + 3] + n / 2) / n)};
    }
    return out;
}

} // namespace engine
