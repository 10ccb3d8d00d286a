// Turns PNG or JPEG bytes into an RGBA Texture with stb_image. The header is read first, so an image
// that claims more pixels than the budget is refused before any pixel memory is taken.
#pragma once

#include "engine/platform/WebLimits.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class ImageDecoder {
public:
    explicit ImageDecoder(std::int64_t maxPixels = WebLimits{}.maxImagePixels) : maxPixels_(maxPixels) {}

    // The texture, or null with the reason in `error`. Grey and RGB images are widened to RGBA.
    TexturePtr decode(std::string_view bytes, std::string* error = nullptr) const;

    std::int64_t maxPixels() const { return maxPixels_; }

private:
    std::int64_t maxPixels_;
};

} // namespace engine
