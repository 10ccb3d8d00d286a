// The whole frame as last shown (the 3D scene with the UI over it), kept off screen so a frame
// that changes only a few parts of the screen can redraw just those parts into it and then copy
// it whole onto the window (whose contents are lost at every swap).
#pragma once

#include "engine/desktop/GlApi.h"

namespace engine {

class GlFramePicture {
public:
    explicit GlFramePicture(const GlApi& gl) : gl_(gl) {}
    ~GlFramePicture();
    GlFramePicture(const GlFramePicture&) = delete;
    GlFramePicture& operator=(const GlFramePicture&) = delete;

    // Sizes it (its contents are lost when the size changes) and binds it to draw into. False when
    // the driver cannot make it.
    bool bind(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    // Copies it onto the window's framebuffer, which stays bound.
    void showOnWindow();

private:
    void release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0, color_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

} // namespace engine
