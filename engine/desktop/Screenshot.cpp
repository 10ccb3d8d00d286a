#include "engine/desktop/Screenshot.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

// Internal linkage: another library of the process may carry its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

Texture Screenshot::capture(const GlApi& gl, int width, int height) {
    Texture picture(width, height);
    if (width <= 0 || height <= 0) return picture;
    std::vector<Rgba8> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    gl.Finish();
    gl.ReadBuffer(GL_BACK);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first. The window shows every pixel opaque, whatever alpha blending left.
    std::vector<Rgba8>& out = picture.mutablePixels();
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    out.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    for (Rgba8& p : out)
        p.a = 255;
    return picture;
}

bool Screenshot::savePng(const GlApi& gl, int width, int height, const std::string& path) {
    const Texture picture = capture(gl, width, height);
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(path.c_str(), width, height, 4, picture.pixels().data(), width * 4)) {
        Log::error("Screenshot: could not write \"" + path + "\"");
        return false;
    }
    Log::info("Screenshot: wrote \"" + path + "\"");
    return true;
}

} // namespace engine
