// Reads back what the renderer drew this frame (before the window shows it) as a texture, or
// writes it to a PNG file, so the lead can look at the menus and tests can check pixels.
#pragma once

#include <string>

#include "engine/desktop/GlApi.h"
#include "engine/render/Texture.h"

namespace engine {

class Screenshot {
public:
    // The back buffer, top row first like every texture.
    static Texture capture(const GlApi& gl, int width, int height);
    // False, with a logged error, when the file cannot be written.
    static bool savePng(const GlApi& gl, int width, int height, const std::string& path);
};

} // namespace engine
