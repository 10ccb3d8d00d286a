/*
 * Draws a frame off screen and carries it to a destination framebuffer. bind() makes or reuses the
 * buffers, the scene is drawn, resolve() averages the samples into the picture when there are
 * several, and present() copies or filters that picture out. resolveToWindow() is the shorter path
 * for a frame whose picture need not be kept. The stored size and sample count tie these together:
 * they decide when to rebuild, which framebuffer takes the drawing and how large the copies are,
 * so a successful bind() has to come first.
 */
#include "engine/desktop/GlSceneTarget.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Builds one oversized triangle from the vertex number alone, with no vertex buffer. Vertices 0, 1
// and 2 give corners (0,0), (2,0) and (0,2), which become (-1,-1), (3,-1) and (-1,3) in clip
// space, enough to cover the whole viewport.
const char* edgeFilterVertexShader = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Where the luma around a pixel hardly changes (most of the picture) the pixel is copied; on an
// edge it is blended along the edge's direction from two and four samples, keeping the narrower
// blend when the wider one strays outside the neighbourhood's range (a thin line or a corner).
const char* edgeFilterShader = R"(
uniform sampler2D picture;
uniform vec2 texel;
out vec4 outColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec2 uv = gl_FragCoord.xy * texel;
    vec3 m = texelFetch(picture, at, 0).rgb;
    float lm = luma(m);
    float nw = luma(texelFetch(picture, at + ivec2(-1, 1), 0).rgb);
    float ne = luma(texelFetch(picture, at + ivec2(1, 1), 0).rgb);
    float sw = luma(texelFetch(picture, at + ivec2(-1, -1), 0).rgb);
    float se = luma(texelFetch(picture, at + ivec2(1, -1), 0).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0625, hi * 0.125)) {
        outColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * texel;
    vec3 narrow = 0.5 * (texture(picture, uv - dir * (1.0 / 6.0)).rgb + texture(picture, uv + dir * (1.0 / 6.0)).rgb);
    vec3 wide = narrow * 0.5 + 0.25 * (texture(picture, uv - dir * 0.5).rgb + texture(picture, uv + dir * 0.5).rgb);
    float lw = luma(wide);
    outColor = vec4((lw < lo || lw > hi) ? narrow : wide, 1.0);
}
)";

} // namespace

GlSceneTarget::GlSceneTarget(const GlApi& gl)
    : gl_(gl), filter_(gl, "edge filter", edgeFilterVertexShader, edgeFilterShader, {}) {
    filterPicture_ = filter_.uniform("picture");
    filterTexel_ = filter_.uniform("texel");
    // Stays empty, since the filter's triangle reads no attributes, but a core profile draw still
    // needs a vertex array bound.
    gl_.GenVertexArrays(1, &vertexArray_);
}

GlSceneTarget::~GlSceneTarget() {
    release();
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

// Zeroing the names makes a second call harmless, and zeroing the size makes the next bind()
// rebuild. failed_ is left as it is.
void GlSceneTarget::release() {
    if (multisampled_) gl_.DeleteFramebuffers(1, &multisampled_);
    if (picture_) gl_.DeleteFramebuffers(1, &picture_);
    GLuint buffers[] = {multisampledColor_, multisampledDepth_, pictureDepth_};
    for (GLuint b : buffers)
        if (b) gl_.DeleteRenderbuffers(1, &b);
    if (pictureColor_) gl_.DeleteTextures(1, &pictureColor_);
    multisampled_ = multisampledColor_ = multisampledDepth_ = picture_ = pictureColor_ = pictureDepth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool GlSceneTarget::bind(int width, int height, int samples) {
    // Zero and negative counts mean one sample, so they compare equal to a stored 1 and cause no
    // rebuild.
    samples = samples > 1 ? samples : 1;
    // A failure is remembered for the object's lifetime: later calls return here, even for another
    // size, instead of retrying and logging each frame.
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_ || samples != samples_) {
        release();
        // A count of 0 asks for ordinary single-sampled storage.
        auto renderbuffer = [this](GLenum format, int count, int w, int h) {
            GLuint rb = 0;
            gl_.GenRenderbuffers(1, &rb);
            gl_.BindRenderbuffer(GL_RENDERBUFFER, rb);
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, w, h);
            return rb;
        };
        pictureColor_ = gl_.makeTargetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        gl_.GenFramebuffers(1, &picture_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, picture_);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureColor_, 0);
        bool complete = true;
        if (samples == 1) {
            // One sample: the scene draws straight into the picture, which then needs a depth buffer.
            pictureDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, 0, width, height);
            gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
        }
        complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // With several samples the depth buffer belongs to this second framebuffer; the picture
        // only receives resolved colour and has none. Both colour buffers are GL_RGBA8 and of
        // equal size, as a multisample resolve on OpenGL ES requires.
        if (complete && samples > 1) {
            gl_.GenFramebuffers(1, &multisampled_);
            gl_.BindFramebuffer(GL_FRAMEBUFFER, multisampled_);
            multisampledColor_ = renderbuffer(GL_RGBA8, samples, width, height);
            multisampledDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
            gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        multisampledColor_);
            gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        multisampledDepth_);
            complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The edge filter's program must work too, even if present() is later asked for a plain
        // copy.
        if (!complete || !filter_.ok()) {
            Log::warning("GlSceneTarget: the driver cannot draw into an off-screen picture of " +
                         std::to_string(width) + "x" + std::to_string(height) + " with " +
                         std::to_string(samples) + " samples; the scene draws straight onto the window");
            release();
            failed_ = true;
            return false;
        }
        // Recorded only after success, and before drawFramebuffer() below, which picks the
        // framebuffer by samples_.
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
    return true;
}

void GlSceneTarget::blit(const PixelRect& r) {
    gl_.BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlSceneTarget::resolve(const PixelRect* only) {
    // Also covers a released target, whose sample count is 0.
    if (samples_ <= 1) return;
    // The scissor test clips framebuffer copies as well as draws, so a rectangle left by earlier
    // drawing would cut this one short.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_);
    blit(only ? *only : PixelRect{0, 0, width_, height_});
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSceneTarget::resolveToWindow() {
#ifdef __EMSCRIPTEN__
    // OpenGL ES copies multisampled pixels only into the same format, and a page's canvas has no alpha:
    // the samples go through the single-sampled picture.
    resolve();
    present(false);
#else
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    blit({0, 0, width_, height_});
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
#endif
}

void GlSceneTarget::present(bool edgeFilter, GLuint destination, const PixelRect* only) {
    gl_.Disable(GL_SCISSOR_TEST);
    if (!edgeFilter) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, picture_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        blit(only ? *only : PixelRect{0, 0, width_, height_});
        gl_.BindFramebuffer(GL_FRAMEBUFFER, destination);
        return;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, destination);
    if (!filter_.use()) return;
    // The viewport spans the whole picture even when `only` is given, because the shader uses
    // gl_FragCoord as the picture's texel position. The scissor does the trimming.
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_FALSE);
    gl_.ActiveTexture(GL_TEXTURE0);
    // A sampler object left on unit 0, as GlSkyDrawer::draw leaves one, would override the picture
    // texture's own filtering and wrapping.
    gl_.BindSampler(0, 0);
    gl_.BindTexture(GL_TEXTURE_2D, pictureColor_);
    gl_.Uniform1i(filterPicture_, 0);
    gl_.Uniform2f(filterTexel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    gl_.BindVertexArray(vertexArray_);
    if (only) {
        gl_.Enable(GL_SCISSOR_TEST);
        // Scissor takes a corner and a size: x from 10 to 50 becomes a start of 10 and a width of
        // 40.
        gl_.Scissor(only->x0, only->y0, only->x1 - only->x0, only->y1 - only->y0);
    }
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    // Depth writes must be back on, since the mask also blocks depth clears. Depth test, blending
    // and culling stay off, so later drawing has to set those it needs.
    gl_.DepthMask(GL_TRUE);
}

} // namespace engine
