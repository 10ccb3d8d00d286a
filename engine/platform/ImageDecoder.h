// Turns PNG or JPEG bytes into an RGBA Texture. Pictures come from outside (the web), so the work goes to
// libpng and libjpeg, both built for hostile input, each run under the ImageLimits; every fault is a
// failure with a reason, never a crash or an exit. Safe to call from any thread: it keeps no state and
// writes no log lines (the caller logs the reason).
#pragma once

#include "engine/platform/DecodeControl.h"
#include "engine/platform/ImageLimits.h"
#include "engine/platform/WebLimits.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class ImageDecoder {
public:
    explicit ImageDecoder(std::int64_t maxPixels = WebLimits{}.maxImagePixels)
        : ImageDecoder(ImageLimits{.maxPixels = maxPixels}) {}
    explicit ImageDecoder(ImageLimits limits) : limits_(limits) {}

    // The texture, or null with the reason in `error`. Grey, palette and RGB images are widened to RGBA.
    // `control`, when given, can abandon the decode from another thread and counts the work done.
    TexturePtr decode(std::string_view bytes, std::string* error = nullptr, DecodeControl* control = nullptr) const;

    std::int64_t maxPixels() const { return limits_.maxPixels; }
    const ImageLimits& limits() const { return limits_; }

private:
    ImageLimits limits_;
};

} // namespace engine
