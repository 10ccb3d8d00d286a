#include "engine/desktop/DesktopRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/desktop/CameraView.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/UiGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/render/GuiPass.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiService.h"

namespace engine {

DesktopRenderer::DesktopRenderer(const GlApi& gl)
    : gl_(gl), phases_(gl), textures_(gl), meshes_(gl), scene_(gl, phases_), target_(gl), particles_(gl),
      batchDrawer_(gl) {
    scene_.setQuality(quality_);
}

DesktopRenderer& DesktopRenderer::install(Host& host, const DesktopWindow& window) {
    return host.setService<DesktopRenderer>(std::make_unique<DesktopRenderer>(window.gl()));
}

void DesktopRenderer::setQuality(const RenderQuality& quality) {
    if (quality == quality_) return;
    quality_ = quality;
    scene_.setQuality(quality);
}

bool DesktopRenderer::FrameLook::sameScene(const FrameLook& o) const {
    return width == o.width && height == o.height && cameras == o.cameras && scene == o.scene &&
           quality == o.quality;
}

bool DesktopRenderer::FrameLook::operator==(const FrameLook& o) const {
    if (!sameScene(o) || runs != o.runs || vertices.size() != o.vertices.size()) return false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D &a = vertices[i], &b = o.vertices[i];
        if (a.position != b.position || a.uv != b.uv || !(a.color == b.color)) return false;
    }
    return true;
}

bool DesktopRenderer::onlyUiAndClears(Host& host, const std::vector<Camera*>& cameras) const {
    if (const auto* renderers = host.findService<Renderers>())
        if (!renderers->meshes().empty() || !renderers->trails().empty()) return false;
    if (const auto* simulation = host.findService<ParticleSimulation>())
        for (const ParticleSystem* system : simulation->systems())
            if (!system->particles().empty()) return false;
    const bool sky = host.service<RenderSettings>().skybox() != nullptr;
    for (const Camera* camera : cameras)
        if (sky && camera->clearFlags() == CameraClearFlags::Skybox) return false;
    return true;
}

DesktopRenderer::FrameLook DesktopRenderer::lookOf(const Screen& screen,
                                                   const std::vector<Camera*>& cameras) const {
    FrameLook look;
    look.width = screen.width();
    look.height = screen.height();
    for (const Camera* camera : cameras) {
        const Rect px = camera->pixelRect();
        look.cameras.push_back({px.x, px.y, px.width, px.height, camera->depth(),
                                static_cast<int>(camera->clearFlags()), camera->backgroundColor(),
                                CameraView::of(*camera).viewProjection});
    }
    look.quality = quality_;
    look.vertices = batch_.vertices();
    for (const BatchRun& run : batch_.runs())
        look.runs.push_back(
            {run.texture.get(), run.texture ? run.texture->version() : 0, run.first, run.count});
    return look;
}

void DesktopRenderer::drawCameras(Host& host, const Screen& screen, const std::vector<Camera*>& cameraList,
                                  GLuint target) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
    scene_.setFramebuffer(target);
    // One clear a frame: a first camera that covers the picture and clears it clears for the
    // frame; otherwise what no camera covers stays black rather than last frame's leftovers.
    bool covered = false;
    if (!cameraList.empty()) {
        const CameraView first = CameraView::of(*cameraList.front());
        const CameraClearFlags flags = cameraList.front()->clearFlags();
        covered = first.x <= 0 && first.y <= 0 && first.x + first.width >= screen.width() &&
                  first.y + first.height >= screen.height() &&
                  (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox);
    }
    if (!covered) {
        gl_.Disable(GL_SCISSOR_TEST);
        gl_.Viewport(0, 0, screen.width(), screen.height());
        gl_.DepthMask(GL_TRUE);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        phases_.lap(FramePhase::SkyAndClears);
    }
    Cameras* cameras = host.findService<Cameras>();
    for (Camera* camera : cameraList) {
        const CameraView view = CameraView::of(*camera);
        if (cameras) cameras->setCurrent(camera);
        const SceneDrawStats drawn = scene_.drawCamera(host, *camera, view, textures_);
        stats_.meshDraws += drawn.draws;
        stats_.culled += drawn.culled;
        stats_.triangles += drawn.triangles;
        stats_.shadowDraws += drawn.shadowDraws;
        stats_.particles += particles_.draw(host, view);
        phases_.lap(FramePhase::Transparent);
        ++stats_.cameras;
    }
    if (cameras) cameras->setCurrent(nullptr);
}

void DesktopRenderer::draw(Host& host) {
    const Screen& screen = host.service<Screen>();
    const std::vector<Camera*> cameraList = Camera::allCameras(host);
    batch_.clear();
    if (auto* ui = host.findService<UiService>()) UiGeometry::appendDrawList(batch_, ui->drawList());
    // Under a UI that hides the whole screen (a fade at its darkest, as every menu opens) the
    // cameras draw nothing anyone sees: the frame is the UI alone.
    const bool hidden =
        batch_.coversOpaquely(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    const bool hasScene = !hidden && !onlyUiAndClears(host, cameraList);
    scene_.gather(host, meshes_);
    FrameLook look = lookOf(screen, cameraList);
    look.scene = hasScene ? scene_.sceneSignature() : 0;
    const FrameWork work =
        frameWorkFor({.hasScene = hasScene,
                      .timeStopped = host.time().timeScale() == 0,
                      .keptSceneMatches = keptScene_ && lastLookKnown_ && look.sameScene(lastLook_),
                      .lookMatches = lastLookKnown_ && look == lastLook_,
                      .lastHadGui = lastHadGui_,
                      .redrawRequested = redrawRequested_});
    if (work == FrameWork::Nothing) {
        stats_.reused = true;
        return;
    }
    redrawRequested_ = false;
    lastLookKnown_ = true;
    lastLook_ = std::move(look);
    stats_ = {};
    drewThisFrame_ = true;
    drewScene_ = false;
    phases_.start();

    const bool intoTarget = hasScene && target_.bind(screen.width(), screen.height(), quality_.samples);
    keptScene_ = false;
    if (intoTarget) {
        // Multisampled frames are resolved straight onto the window unless time stands still,
        // when the picture is kept for the frames after.
        const bool keep = host.time().timeScale() == 0 || target_.drawsIntoPicture() || quality_.edgeFilter;
        if (work == FrameWork::UiOverKeptScene) {
            stats_.keptScene = true;
            target_.present(quality_.edgeFilter);
        } else {
            drawCameras(host, screen, cameraList, target_.drawFramebuffer());
            drewScene_ = true;
            if (keep) {
                target_.resolve();
                target_.present(quality_.edgeFilter);
            } else {
                target_.resolveToWindow();
            }
        }
        keptScene_ = work == FrameWork::UiOverKeptScene || keep;
        phases_.lap(FramePhase::Resolve);
    } else if (!hidden) {
        drawCameras(host, screen, cameraList, 0);
        drewScene_ = hasScene;
    } else {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    stats_.uiTriangles = batch_.triangleCount();
    stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height());
    phases_.lap(FramePhase::Ui);
}

void DesktopRenderer::endFrame(Host& host) {
    if (!drewThisFrame_) {
        // A kept picture cannot show GUI drawing that started meanwhile: the next frame draws it.
        if (const auto* gui = host.findService<GuiPass>(); gui && !gui->commands().empty()) requestRedraw();
        return;
    }
    drewThisFrame_ = false;
    const Screen& screen = host.service<Screen>();
    batch_.clear();
    if (auto* gui = host.findService<GuiPass>())
        UiGeometry::appendGuiCommands(batch_, gui->commands(), static_cast<float>(screen.height()));
    // Whatever the GUI pass draws is made afresh each frame: its frames are never kept.
    lastHadGui_ = !batch_.empty();
    stats_.guiTriangles = batch_.triangleCount();
    stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height());
    phases_.lap(FramePhase::Ui);
    // Copies of textures and meshes that went with the objects this frame destroyed.
    textures_.collect();
    meshes_.collect();
}

} // namespace engine
