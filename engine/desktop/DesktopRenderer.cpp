#include "engine/desktop/DesktopRenderer.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/desktop/CameraView.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/UiGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/render/GuiPass.h"
#include "engine/render/Light.h"
#include "engine/render/Lights.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiService.h"

namespace engine {

DesktopRenderer::DesktopRenderer(const GlApi& gl)
    : gl_(gl), phases_(gl), textures_(gl), meshes_(gl), scene_(gl, phases_), target_(gl), framePicture_(gl),
      particles_(gl), batchDrawer_(gl) {
    scene_.setQuality(quality_);
}

// The renderer keeps a reference to the window's function table, so the window must outlive it.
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
                                  GLuint target, const PixelRect* clip) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
    scene_.setFramebuffer(target);
    scene_.setClip(clip);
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
        if (clip) {
            gl_.Enable(GL_SCISSOR_TEST);
            gl_.Scissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
        }
        gl_.Viewport(0, 0, screen.width(), screen.height());
        gl_.DepthMask(GL_TRUE);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_.Disable(GL_SCISSOR_TEST);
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
    scene_.setClip(nullptr);
}

DesktopRenderer::Changes DesktopRenderer::changesSince(Host& host, const Screen& screen,
                                                       const std::vector<Camera*>& cameraList,
                                                       const FrameLook& look, bool hasScene, bool hidden) {
    Changes changes;
    const PixelRect whole{0, 0, screen.width(), screen.height()};
    const FrameLook& last = lastLook_;
    const bool sameFrame = !redrawRequested_ && !hidden && lastLookKnown_ && hasScene == lastHadScene_ &&
                           cameraList.size() <= 1 && look.width == last.width && look.height == last.height &&
                           look.cameras == last.cameras && look.quality == last.quality &&
                           look.runs == last.runs;
    // Past half the screen a partial frame saves too little for the copy of the kept frame it costs.
    const std::int64_t limit = std::int64_t(screen.width()) * screen.height() / 2;
    // The renderers are remembered every frame one camera draws them, so the next frame can be
    // compared with this one; they are compared only when the camera and the rest stayed.
    bool sceneKnown = !hasScene;
    if (hasScene && cameraList.size() == 1) {
        const CameraView view = CameraView::of(*cameraList.front());
        const Lights* lights = host.findService<Lights>();
        const Light* sun = lights ? lights->sun() : nullptr;
        const Vec3 sunForward = sun ? sun->transform().forward() : Vec3{0, -1, 0};
        const bool shadows = sun && sun->intensity() > 0 && !view.orthographic;
        scene_.itemLooks(view, itemLooks_);
        sceneKnown = sceneChanges_.compare(itemLooks_, GlSceneDrawer::lightingSignature(host),
                                           sameFrame ? &view : nullptr, shadows ? &sunForward : nullptr,
                                           limit, changes.scene);
    } else {
        sceneChanges_.forget();
    }
    if (!sceneKnown || !sameFrame) return changes;
    if (hasScene) {
        // Particles and trails are not followed one by one: while any show, every frame is drawn.
        if (const auto* renderers = host.findService<Renderers>(); renderers && !renderers->trails().empty())
            return changes;
        if (const auto* simulation = host.findService<ParticleSimulation>())
            for (const ParticleSystem* system : simulation->systems())
                if (!system->particles().empty()) return changes;
    }
    if (!BatchChanges::changedAreas(last.vertices, look.vertices, changes.frame, whole)) return changes;
    if (hasScene) {
        // What changed under an opaque card is drawn once the card no longer hides it. The edge
        // filter reads a few pixels around each one it writes, so a card hides less than its size.
        PixelRegion stale{16};
        stale.add(staleScene_, whole);
        stale.add(changes.scene, whole);
        const int reach = quality_.edgeFilter ? GlSceneTarget::filterReach : 0;
        const std::vector<PixelRect> cards = batchChanges_.opaqueRects(batch_, 64 * 64, reach + 1);
        changes.scene.clear();
        PixelRegion hiddenStill{16};
        for (const PixelRect& r : stale.rects()) {
            std::vector<PixelRect> shown{r}, next;
            for (const PixelRect& card : cards) {
                next.clear();
                for (const PixelRect& piece : shown) {
                    piece.without(card, next);
                    hiddenStill.add(piece.clippedTo(card), whole);
                }
                shown.swap(next);
            }
            for (const PixelRect& piece : shown)
                changes.scene.add(piece, whole);
        }
        staleScene_ = hiddenStill;
        PixelRegion shown = changes.scene;
        shown.grow(reach, whole);
        changes.frame.add(shown, whole);
    }
    changes.known = true;
    return changes;
}

void DesktopRenderer::drawChanges(Host& host, const Screen& screen, const std::vector<Camera*>& cameraList,
                                  const Changes& changes, bool hasScene) {
    stats_.partial = true;
    stats_.keptScene = hasScene && changes.scene.empty();
    stats_.redrawnPixels = changes.frame.area();
    if (hasScene) {
        target_.bind(screen.width(), screen.height(), quality_.samples);
        // The whole scene first: the edge filter reads a little past each rectangle it writes.
        for (const PixelRect& r : changes.scene.rects())
            drawCameras(host, screen, cameraList, target_.drawFramebuffer(), &r);
        for (const PixelRect& r : changes.frame.rects())
            target_.resolve(&r);
        phases_.lap(FramePhase::Resolve);
    }
    framePicture_.bind(screen.width(), screen.height());
    stats_.uiTriangles = batch_.triangleCount();
    // Each rectangle gets its 3D picture afresh, then the UI blended over it once, so rectangles
    // may overlap.
    for (const PixelRect& r : changes.frame.rects()) {
        if (hasScene)
            target_.present(quality_.edgeFilter, framePicture_.framebuffer(), &r);
        else
            drawCameras(host, screen, cameraList, framePicture_.framebuffer(), &r);
        stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height(), &r);
        phases_.lap(FramePhase::Ui);
    }
    framePicture_.showOnWindow();
    phases_.lap(FramePhase::Ui);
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
    Changes changes = changesSince(host, screen, cameraList, look, hasScene, hidden);
    // A kept scene with parts left behind under a card cannot be shown whole.
    const bool keptWhole = keptScene_ && staleScene_.empty();
    const FrameWork work =
        frameWorkFor({.hasScene = hasScene,
                      .timeStopped = host.time().timeScale() == 0,
                      .keptSceneMatches = keptWhole && lastLookKnown_ && look.sameScene(lastLook_),
                      .lookMatches = lastLookKnown_ && look == lastLook_,
                      .lastHadGui = lastHadGui_,
                      .redrawRequested = redrawRequested_});
    const bool nothingChanged = changes.known && changes.frame.empty() && !lastHadGui_;
    if (work == FrameWork::Nothing || nothingChanged) {
        stats_.reused = true;
        lastLook_ = std::move(look);
        return;
    }
    const std::int64_t screenArea = std::int64_t(screen.width()) * screen.height();
    const bool small = changes.known && changes.frame.area() * 2 <= screenArea;
    redrawRequested_ = false;
    lastLookKnown_ = true;
    lastLook_ = std::move(look);
    lastHadScene_ = hasScene;
    stats_ = {};
    drewThisFrame_ = true;
    drewScene_ = false;
    phases_.start();
    const bool framePicture = small && framePicture_.bind(screen.width(), screen.height());
    if (framePicture && (!hasScene || sceneHeld_)) {
        // The first of a run of small changes fills the kept frame whole.
        const bool whole = !framePictureValid_;
        if (whole) {
            changes.frame.clear();
            changes.frame.add(PixelRect{0, 0, screen.width(), screen.height()},
                              {0, 0, screen.width(), screen.height()});
        }
        drawChanges(host, screen, cameraList, changes, hasScene);
        framePictureValid_ = true;
        // The kept picture under the frame was brought up to date wherever it is shown.
        keptScene_ = hasScene && (keptScene_ || whole || target_.drawsIntoPicture()) && staleScene_.empty();
        return;
    }
    staleScene_.clear();
    // A frame whose changes were small is drawn into the kept frame, so the next ones can be partial.
    const GLuint window = framePicture ? framePicture_.framebuffer() : 0;
    framePictureValid_ = window != 0;

    const bool intoTarget = hasScene && target_.bind(screen.width(), screen.height(), quality_.samples);
    keptScene_ = false;
    sceneHeld_ = false;
    if (intoTarget) {
        // Multisampled frames are resolved straight onto the window unless time stands still,
        // when the picture is kept for the frames after.
        const bool keep =
            host.time().timeScale() == 0 || target_.drawsIntoPicture() || quality_.edgeFilter || window != 0;
        if (work == FrameWork::UiOverKeptScene) {
            stats_.keptScene = true;
            target_.present(quality_.edgeFilter, window);
        } else {
            drawCameras(host, screen, cameraList, target_.drawFramebuffer());
            drewScene_ = true;
            if (keep) {
                target_.resolve();
                target_.present(quality_.edgeFilter, window);
            } else {
                target_.resolveToWindow();
            }
        }
        keptScene_ = work == FrameWork::UiOverKeptScene || keep;
        sceneHeld_ = true;
        phases_.lap(FramePhase::Resolve);
    } else if (!hidden) {
        drawCameras(host, screen, cameraList, window);
        drewScene_ = hasScene;
    } else {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, window);
    }

    stats_.uiTriangles = batch_.triangleCount();
    stats_.batchDraws += batchDrawer_.draw(batch_, textures_, screen.width(), screen.height());
    if (window != 0) framePicture_.showOnWindow();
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
