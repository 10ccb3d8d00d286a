#include "engine/platform/ImageDecoder.h"

#include <climits>
#include <cstring>
#include <memory>

// Icons and pictures from the web come as PNG or JPEG; leaving the other decoders out keeps the code that
// parses outside data small.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {
TexturePtr failed(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
}
} // namespace

static_assert(sizeof(Rgba8) == 4, "decoded RGBA rows are copied straight into the texture");

TexturePtr ImageDecoder::decode(std::string_view bytes, std::string* error) const {
    if (bytes.empty()) return failed(error, "the image is empty");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return failed(error, "the image is too large to read");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return failed(error, std::string("not a readable PNG or JPEG image (") + stbi_failure_reason() + ")");
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    if (width <= 0 || height <= 0 || pixels > maxPixels_)
        return failed(error, "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels, above the limit of " + std::to_string(maxPixels_) +
                                 " pixels; refused before decoding");

    int decodedWidth = 0, decodedHeight = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4), stbi_image_free);
    if (!decoded) return failed(error, std::string("the image is damaged (") + stbi_failure_reason() + ")");
    // The header was read twice; a decoder that disagreed with itself is not to be trusted with the copy.
    if (decodedWidth != width || decodedHeight != height)
        return failed(error, "the image changed size while decoding");

    auto texture = std::make_shared<Texture>(width, height);
    std::memcpy(texture->mutablePixels().data(), decoded.get(), static_cast<std::size_t>(pixels) * 4);
    return texture;
}

} // namespace engine
