// The reason texts both image decoders give, so a refused picture reads the same whatever its format,
// and the pixel allocation they share.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "engine/render/Texture.h"

namespace engine::image_refusal {

inline std::string tooManyPixels(std::uint64_t width, std::uint64_t height, std::int64_t maxPixels) {
    return "the image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, above the limit of " + std::to_string(maxPixels) + " pixels; refused before decoding";
}

inline bool withinPixels(std::uint64_t width, std::uint64_t height, std::int64_t maxPixels) {
    // Both sides fit 32 bits in either format, so the product cannot overflow 64.
    return width > 0 && height > 0 && maxPixels > 0 && width * height <= static_cast<std::uint64_t>(maxPixels);
}

inline std::string outOfMemory(std::uint64_t width, std::uint64_t height) {
    return "there is not enough memory for the image's " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels";
}

inline std::string damaged(const char* library, const std::string& detail) {
    return "the image is damaged (" + std::string(library) + ": " + detail + ")";
}

// The pixels' memory may not be had at the sizes the limits allow: that refuses the picture, and the
// decoder's own struct is still freed by the caller. Out of line, so no string or shared pointer lives
// in a frame that a decoder's longjmp may leave. `Read` has a `texture` and an `error`.
template <class Read> [[gnu::noinline]] bool makeTexture(Read& read, int width, int height) {
    try {
        read.texture = std::make_shared<Texture>(width, height);
        return true;
    } catch (const std::bad_alloc&) {
        read.error = outOfMemory(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
        return false;
    }
}

} // namespace engine::image_refusal
