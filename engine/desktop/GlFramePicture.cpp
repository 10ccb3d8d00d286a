/*
 * Keeps one colour renderbuffer behind a framebuffer and rebuilds it only when the requested size
 * changes. A frame is bound, drawn, then blitted to the window. The size is recorded only once the
 * framebuffer proves complete, so it describes a picture that can be copied.
 */
#include "engine/desktop/GlFramePicture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

GlFramePicture::~GlFramePicture() {
    release();
}

void GlFramePicture::release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl_.DeleteRenderbuffers(1, &color_);
    framebuffer_ = color_ = 0;
    // A zero size makes the next bind build everything anew.
    width_ = height_ = 0;
}

bool GlFramePicture::bind(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        gl_.GenRenderbuffers(1, &color_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
        // Zero samples asks for plain single-sampled storage.
        gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::warning("GlFramePicture: the driver cannot keep a frame of " + std::to_string(width) + "x" +
                         std::to_string(height) + " off screen; every frame is drawn whole");
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            // Lasting: later calls return false at once, for any size, without another attempt or
            // warning.
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GlFramePicture::showOnWindow() {
    // Blits obey the scissor test, so one left on would clip the copy.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
