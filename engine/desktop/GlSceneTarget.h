// Where the cameras draw their 3D scene: an off-screen colour and depth buffer at the window's
// size, multisampled when the quality asks for it, and the single-sampled picture it resolves
// into. The picture outlives the frame, so a frame frozen while time stands still can show it
// again without drawing the scene. `present` copies the picture onto the window's framebuffer,
// through the edge filter (a post-process pass that softens stair-stepped edges where the luma
// changes sharply, far cheaper on software GL than multisampling) when asked. The UI is then
// drawn straight onto the window, single-sampled, over it.
#pragma once

#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/PixelRegion.h"

namespace engine {

class GlSceneTarget {
public:
    // How many pixels away the edge filter reads: a pixel it writes changes when one this near does.
    static constexpr int filterReach = 6;

    explicit GlSceneTarget(const GlApi& gl);
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Sizes the buffers (made again only when the size or the samples change) and binds the one
    // to draw into. False when the driver cannot make them: then the scene draws straight onto
    // the window.
    bool bind(int width, int height, int samples);
    // The framebuffer the scene draws into after `bind`.
    GLuint drawFramebuffer() const { return samples_ > 1 ? multisampled_ : picture_; }
    // Turns the samples into the kept picture (nothing to do with one sample); only inside `only`
    // when given.
    void resolve(const PixelRect* only = nullptr);
    // Turns the samples straight into the window's framebuffer, skipping the kept picture (one
    // full-screen pass fewer when nothing will be kept). Needs more than one sample.
    void resolveToWindow();
    // The scene drawn since `bind` is in the kept picture without a resolve (one sample).
    bool drawsIntoPicture() const { return samples_ <= 1; }
    // The kept picture onto `destination` (the window's framebuffer unless another is given),
    // which stays bound; only inside `only` when given.
    void present(bool edgeFilter, GLuint destination = 0, const PixelRect* only = nullptr);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();
    // Copies the same rectangle between the bound read and draw framebuffers.
    void blit(const PixelRect& r);

    const GlApi& gl_;
    GlProgram filter_;
    GLint filterPicture_ = -1, filterTexel_ = -1;
    GLuint vertexArray_ = 0;
    GLuint multisampled_ = 0, multisampledColor_ = 0, multisampledDepth_ = 0;
    GLuint picture_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
};

} // namespace engine
