// Turns the presentation state into pixels. Step 5 of the frame (draw): every enabled camera in
// depth order clears its viewport and draws the meshes and particles it sees, then the UI's draw
// list goes on top. The GUI pass is recorded by the behaviours' onGUI right after the services
// draw, so it is drawn over everything in endFrame, once the frame is complete; the loop then
// shows the picture. Needs the window's GL context current for its whole life.
//
// A frame that would look exactly like the last one drawn is not drawn again: when the scene
// shows nothing but the UI over plain-colour clears (no meshes, trails, particles or sky) and
// the UI's triangles, textures, cameras and screen size are all as they were, the last picture
// stays and the loop does not swap. An idle menu then costs next to nothing. Anything that
// needs fresh pixels regardless (a screenshot, an exposed window) asks with requestRedraw().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/HostService.h"
#include "engine/desktop/FramePhases.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlBatchDrawer.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlParticleDrawer.h"
#include "engine/desktop/GlSceneDrawer.h"
#include "engine/desktop/GlTextureCache.h"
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
    const GlTextureCache& textures() const { return textures_; }
    const GlMeshCache& meshes() const { return meshes_; }

private:
    // What a frame of UI over plain clears looks like, to tell whether it changed.
    struct CameraLook {
        float x, y, width, height, depth;
        int clear;
        Color background;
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
        std::vector<Vertex2D> vertices;
        std::vector<RunLook> runs;
        bool operator==(const FrameLook&) const;
    };
    // False when the scene has anything that may move on its own: meshes, trails, particles, a sky.
    bool onlyUiAndClears(Host& host, const std::vector<Camera*>& cameras) const;
    FrameLook lookOf(const Screen& screen, const std::vector<Camera*>& cameras) const;

    const GlApi& gl_;
    FramePhases phases_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlSceneDrawer scene_;
    GlParticleDrawer particles_;
    GlBatchDrawer batchDrawer_;
    SpriteBatch batch_;
    RenderStats stats_;
    bool drewThisFrame_ = false;
    bool redrawRequested_ = true;
    // The look of the last frame drawn, when it could be kept; the GUI pass draws every frame.
    bool lastWasStill_ = false;
    bool lastHadGui_ = false;
    FrameLook lastLook_;
};

} // namespace engine
