// Turns the presentation state into pixels. Step 5 of the frame (draw): every enabled camera in
// depth order clears its viewport and draws the meshes and particles it sees, then the UI's draw
// list goes on top. The GUI pass is recorded by the behaviours' onGUI right after the services
// draw, so it is drawn over everything in endFrame, once the frame is complete; the loop then
// shows the picture. Needs the window's GL context current for its whole life.
#pragma once

#include <cstddef>

#include "engine/core/HostService.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlBatchDrawer.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlParticleDrawer.h"
#include "engine/desktop/GlSceneDrawer.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/desktop/SpriteBatch.h"

namespace engine {

class DesktopWindow;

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
    const GlTextureCache& textures() const { return textures_; }
    const GlMeshCache& meshes() const { return meshes_; }

private:
    const GlApi& gl_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlSceneDrawer scene_;
    GlParticleDrawer particles_;
    GlBatchDrawer batchDrawer_;
    SpriteBatch batch_;
    RenderStats stats_;
    bool drewThisFrame_ = false;
};

} // namespace engine
