// Checks a PNG's compressed image data against the size its header gives, before libpng decodes it:
// libpng inflates whatever follows the last row to its end before it finds "too much image data", so a
// small picture with gigabytes of deflated zeros behind it would take seconds of CPU. Here inflating stops
// at the first byte past what the pixels need.
#pragma once

#include "engine/platform/DecodeControl.h"
#include "engine/platform/ImageLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PngImageData {
public:
    // Bytes of filtered scan lines (a filter byte per row of each interlace pass) an image of this header
    // inflates to; nothing for a header no PNG may have.
    static std::optional<std::uint64_t> neededBytes(std::uint32_t width, std::uint32_t height, int bitDepth,
                                                    int colourType, bool interlaced);

    // False with `error` set when the image data inflates to more than its header needs, or the decode was
    // cancelled. True otherwise, also for damage it leaves to libpng to name (a missing header, a header
    // over the pixel cap, short data). Counts the inflated bytes in `control`.
    static bool check(std::string_view bytes, const ImageLimits& limits, DecodeControl* control,
                      std::string& error);
};

} // namespace engine
