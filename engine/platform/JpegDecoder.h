// JPEG bytes to an RGBA texture through libjpeg, with its own limits set (pixel cap, working memory, number
// of progressive scans) and its error exit turned into a reason instead of an exit().
#pragma once

#include "engine/platform/DecodeControl.h"
#include "engine/platform/ImageLimits.h"
#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace engine {

class JpegDecoder {
public:
    static bool recognises(std::string_view bytes);
    // Null with `error` set when the file is refused or damaged. Damage libjpeg would only warn about (a
    // truncated file, bad entropy data) is refused too: a half-grey icon is no better than none.
    static TexturePtr decode(std::string_view bytes, const ImageLimits& limits, std::string& error,
                             DecodeControl* control = nullptr);
};

} // namespace engine
