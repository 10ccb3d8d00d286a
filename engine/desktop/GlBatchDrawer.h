// Draws a sprite batch over whatever is on screen: one buffer upload, one draw call per texture
// run, alpha blended, no depth, in screen pixels with the origin bottom-left.
#pragma once

#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/SpriteBatch.h"

namespace engine {

class GlBatchDrawer {
public:
    explicit GlBatchDrawer(const GlApi& gl);
    ~GlBatchDrawer();
    GlBatchDrawer(const GlBatchDrawer&) = delete;
    GlBatchDrawer& operator=(const GlBatchDrawer&) = delete;

    // Returns the draw calls it made. With `only`, draws inside that rectangle alone.
    int draw(const SpriteBatch& batch, GlTextureCache& textures, int screenWidth, int screenHeight,
             const PixelRect* only = nullptr);

private:
    const GlApi& gl_;
    GlProgram program_;
    GLint screenUniform_ = -1;
    GLint textureUniform_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

} // namespace engine
