/*
 * Looks up the GL functions by name, then offers small helpers that call through the table, so
 * load must succeed before either helper is used.
 */
#include "engine/desktop/GlApi.h"

#include <SDL.h>

namespace engine {

bool GlApi::load(std::string* missing) {
    // Every entry is checked: a driver that lacks one cannot draw a frame, and finding out
    // here beats a null call in the middle of one.
#define PP_GL_LOAD(UPPER, Name)                                                                              \
    Name = reinterpret_cast<PFNGL##UPPER##PROC>(SDL_GL_GetProcAddress("gl" #Name));                          \
    if (!Name) {                                                                                             \
        if (missing) *missing = "gl" #Name;                                                                  \
        return false;                                                                                        \
    }
    // Stops at the first missing name: earlier entries stay set and later ones keep the value they
    // had.
    PP_GL_FUNCTIONS(PP_GL_LOAD)
#undef PP_GL_LOAD
    return true;
}

void GlApi::setClearDepth(float depth) const {
#ifdef __EMSCRIPTEN__
    ClearDepthf(depth);
#else
    ClearDepth(depth);
#endif
}

GLuint GlApi::makeTargetTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                                GLenum type) const {
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    // The null data reserves level 0 without filling it, so its pixels are undefined until
    // something is drawn there.
    TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // The default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled properly.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace engine
