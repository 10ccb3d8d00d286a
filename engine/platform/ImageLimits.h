// The bounds a picture from outside is decoded under, so a hostile file cannot take the memory or the time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ImageLimits {
    // Judged from the header, before any pixel memory is taken.
    std::int64_t maxPixels = 2048 * 2048;
    // A PNG chunk other than the streamed image data (a colour profile, a text) larger than this is refused.
    std::size_t maxChunkBytes = 4 * 1024 * 1024;
    // How many ancillary PNG chunks (texts, unknown chunks) are kept before the file is refused.
    std::uint32_t maxCachedChunks = 128;
    // A progressive JPEG is decoded scan by scan; real files have about ten. Thousands of tiny scans cost
    // a full pass each and are only ever an attack.
    int maxJpegScans = 100;
};

} // namespace engine
