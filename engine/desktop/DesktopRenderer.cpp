/*
 * Draws a frame in two stages that share one SpriteBatch and one set of statistics. The first
 * stage, draw, clears the screen, runs each camera through the scene and particle drawers, and
 * puts the UI on top. The second, endFrame, adds the GUI commands to the same picture and lets the
 * caches drop what is no longer needed. A flag set by the first stage makes the second do nothing
 * in a frame where no drawing took place.
 */
#include "engine/desktop/DesktopRenderer.h"

#include "engine/core/Host.h"
#include "engine/desktop/CameraView.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/UiGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiService.h"

namespace engine {

DesktopRenderer::DesktopRenderer(const GlApi& gl)
    : gl_(gl), textures_(gl), meshes_(gl), scene_(gl), particles_(gl), batchDrawer_(gl) {}

// The renderer keeps a reference to the window's function table, so the window must outlive it.
DesktopRenderer& DesktopRenderer::install(Host& host, const DesktopWindow& window) {
    return host.setService<DesktopRenderer>(std::make_unique<DesktopRenderer>(window.gl()));
}

void DesktopRenderer::draw(Host& host) {
    const Screen& screen = host.service<Screen>();
    stats_ = {};
    drewThisFrame_ = true;
    // What no camera covers stays black rather than last frame's leftovers.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, screen.width(), screen.height());
    // glClear leaves the depth buffer alone while depth writes are masked, so they go on first.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Cameras* cameras = host.findService<Cameras>();
    // Gathered once, before the loop, for all cameras to draw from.
    scene_.gather(host, meshes_);
    for (Camera* camera : Camera::allCameras(host)) {
        const CameraView view = CameraView::of(*camera);
        cameras->setCurrent(camera);
        scene_.clear(host, *camera, view, textures_);
        const SceneDrawStats drawn = scene_.drawMeshes(host, view, textures_);
        stats_.meshDraws += drawn.draws;
        stats_.culled += drawn.culled;
        stats_.triangles += drawn.triangles;
        stats_.shadowDraws += drawn.shadowDraws;
        stats_.particles += particles_.draw(host, view);
        ++stats_.cameras;
    }
    if (cameras) cameras->setCurrent(nullptr);

    batch_.clear();
    if (auto* ui = host.findService<UiService>()) UiGeometry::appendDrawList(batch_, ui->drawList());
    stats_.uiTriangles = batch_.triangleCount();
    stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height());
}

void DesktopRenderer::endFrame(Host& host) {
    if (!drewThisFrame_) return;
    drewThisFrame_ = false;
    const Screen& screen = host.service<Screen>();
    // The batch still holds the UI triangles from draw; without this they would be drawn again and
    // counted as GUI.
    batch_.clear();
    if (auto* gui = host.findService<GuiPass>())
        UiGeometry::appendGuiCommands(batch_, gui->commands(), static_cast<float>(screen.height()));
    stats_.guiTriangles = batch_.triangleCount();
    stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height());
    // Copies of textures and meshes that went with the objects this frame destroyed.
    textures_.collect();
    meshes_.collect();
}

} // namespace engine
