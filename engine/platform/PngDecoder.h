// PNG bytes to an RGBA texture through libpng, with its own limits set (pixel cap, chunk allocation cap,
// ancillary chunk count) and its errors turned into a reason instead of an abort.
#pragma once

#include "engine/platform/DecodeControl.h"
#include "engine/platform/ImageLimits.h"
#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace engine {

class PngDecoder {
public:
    static bool recognises(std::string_view bytes);
    // Null with `error` set when the file is refused or damaged.
    static TexturePtr decode(std::string_view bytes, const ImageLimits& limits, std::string& error,
                             DecodeControl* control = nullptr);
};

} // namespace engine
