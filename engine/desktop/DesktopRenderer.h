// Turns the presentation state into pixels. Step 5 of the frame (draw): every enabled camera in
// depth order clears its viewport and draws the meshes and particles it sees, then the UI's draw
// list goes on top. The GUI pass is recorded by the behaviours' onGUI right after the services
// draw, so it is drawn over everything in endFrame, once the frame is complete; the loop then
// shows the picture. Needs the window's GL context current for its whole life.
//
// The 3D cameras draw into the scene target (multisampled or edge-filtered, as the quality
// says), which is then put on the window; the UI is drawn single-sampled over it. A frame whose
// cameras see nothing but plain-colour clears draws straight onto the window.
//
// A frame costs what it shows. One that would look exactly like the last one drawn is not drawn
// again and the loop does not swap: a UI over plain clears whose triangles, textures, cameras and
// screen size are all as they were (an idle menu costs next to nothing), or a scene frozen while
// time stands still under an unchanged UI. While time stands still (the pause, a result popup)
// and the scene has not moved, the kept 3D picture is shown again and only the UI is drawn over
// it. Anything that needs fresh pixels regardless (a screenshot, an exposed window) asks with
// requestRedraw().
//
// A frame that changes only a small part of the screen (a toy turning in a corner of a menu, a
// cloud drifting behind the level cards) redraws only that part: the changed UI triangles' places
// and the changed renderers' places (and their shadows'), before and after, are redrawn into the
// kept scene and the kept frame, which is then copied whole onto the window. A change the UI
// hides under an opaque card is left until the card stops hiding it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/HostService.h"
#include "engine/desktop/BatchChanges.h"
#include "engine/desktop/FramePhases.h"
#include "engine/desktop/FrameReuse.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlBatchDrawer.h"
#include "engine/desktop/GlFramePicture.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlParticleDrawer.h"
#include "engine/desktop/GlSceneDrawer.h"
#include "engine/desktop/GlSceneTarget.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/RenderQuality.h"
#include "engine/desktop/SceneChanges.h"
#include "engine/desktop/SpriteBatch.h"

namespace engine {

class Camera;
class DesktopWindow;
class Screen;

// What the last frame drew, for tests and tools.
struct RenderStats {
    int cameras = 0;
    // Draw calls for mesh material slots (shadow passes not included).
    int meshDraws = 0;
    // Mesh renderers left out because no camera part of them lies in its view, per camera.
    int culled = 0;
    long long triangles = 0;
    int shadowDraws = 0;
    int particles = 0;
    std::size_t uiTriangles = 0;
    std::size_t guiTriangles = 0;
    int batchDraws = 0;
    // The frame looked like the last one, so the last picture was kept (the rest are its figures).
    bool reused = false;
    // Time stood still: the kept 3D picture was shown again under a fresh UI.
    bool keptScene = false;
    // Only the parts of the screen that changed were drawn, this many pixels of them.
    bool partial = false;
    long long redrawnPixels = 0;
};

class DesktopRenderer : public HostService {
public:
    explicit DesktopRenderer(const GlApi& gl);

    // Installs a renderer for the window's context as the host's.
    static DesktopRenderer& install(Host& host, const DesktopWindow& window);

    // Step 5: cameras, then the UI.
    void draw(Host& host) override;
    // After the frame: the GUI pass over everything.
    void endFrame(Host& host) override;

    const RenderStats& stats() const { return stats_; }
    // True when the last frame kept the picture before it: there is nothing new to show.
    bool reusedLastPicture() const { return stats_.reused; }
    // The next frame is drawn whatever it looks like.
    void requestRedraw() { redrawRequested_ = true; }
    // Profiling: the GL is waited for at every phase boundary, so `phases` tells where the last
    // frame's time went. Slows every frame down a little; off by default.
    void setProfiling(bool on) { phases_.setEnabled(on); }
    const FramePhases& phases() const { return phases_; }
    // How the 3D scene is drawn (samples, edge filter, shadow map size); the next frame uses it.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    // The last frame drew a 3D scene (the frames a quality choice is measured on).
    bool drewScene() const { return drewScene_; }
    const GlTextureCache& textures() const { return textures_; }
    const GlMeshCache& meshes() const { return meshes_; }

private:
    // What a frame looks like, to tell whether it changed.
    struct CameraLook {
        float x, y, width, height, depth;
        int clear;
        Color background;
        Mat4 viewProjection;
        bool operator==(const CameraLook&) const = default;
    };
    struct RunLook {
        const Texture* texture;
        std::uint64_t version;
        std::size_t first, count;
        bool operator==(const RunLook&) const = default;
    };
    struct FrameLook {
        int width = 0, height = 0;
        std::vector<CameraLook> cameras;
        std::uint64_t scene = 0;
        RenderQuality quality{};
        std::vector<Vertex2D> vertices;
        std::vector<RunLook> runs;
        // The same 3D picture: window, cameras, renderers, quality.
        bool sameScene(const FrameLook& o) const;
        bool operator==(const FrameLook&) const;
    };
    // False when the scene has anything that may move on its own: meshes, trails, particles, a sky.
    bool onlyUiAndClears(Host& host, const std::vector<Camera*>& cameras) const;
    FrameLook lookOf(const Screen& screen, const std::vector<Camera*>& cameras) const;
    // Every camera into the bound framebuffer `target` (inside `clip` alone when given).
    void drawCameras(Host& host, const Screen& screen, const std::vector<Camera*>& cameras, GLuint target,
                     const PixelRect* clip = nullptr);
    // Where this frame differs from the last one drawn, when it can tell: `scene` the pixels of
    // the 3D picture to draw again, `frame` the pixels of the whole frame.
    struct Changes {
        bool known = false;
        PixelRegion scene, frame;
    };
    Changes changesSince(Host& host, const Screen& screen, const std::vector<Camera*>& cameras,
                         const FrameLook& look, bool hasScene, bool hidden);
    // Draws only `changes` into the kept pictures, then shows the kept frame.
    void drawChanges(Host& host, const Screen& screen, const std::vector<Camera*>& cameras,
                     const Changes& changes, bool hasScene);

    const GlApi& gl_;
    FramePhases phases_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlSceneDrawer scene_;
    GlSceneTarget target_;
    GlFramePicture framePicture_;
    BatchChanges batchChanges_;
    SceneChanges sceneChanges_;
    std::vector<SceneItemLook> itemLooks_;
    GlParticleDrawer particles_;
    GlBatchDrawer batchDrawer_;
    SpriteBatch batch_;
    RenderStats stats_;
    bool drewThisFrame_ = false;
    bool redrawRequested_ = true;
    // The look of the last frame drawn; the GUI pass draws every frame.
    bool lastLookKnown_ = false;
    bool lastHadGui_ = false;
    FrameLook lastLook_;
    // The scene target holds the 3D picture of `lastLook_`.
    bool keptScene_ = false;
    bool drewScene_ = false;
    bool lastHadScene_ = false;
    // The scene target's draw buffer holds the last frame's scene, but for `staleScene_`, pixels
    // left behind under an opaque part of the UI.
    bool sceneHeld_ = false;
    PixelRegion staleScene_{16};
    // The kept frame holds the last frame drawn (without the GUI pass).
    bool framePictureValid_ = false;
    RenderQuality quality_ = RenderQuality::of(QualityLevel::Smooth);
};

} // namespace engine
