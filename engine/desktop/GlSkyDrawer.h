// The sky behind a camera that clears to the skybox: a dome around the camera, drawn behind
// everything (after the opaque meshes, at the far plane, so hidden sky costs nothing). The sky material gives
// its colours ("_SkyTint" or "_Tint" or its colour at the top, "_GroundColor" below the horizon,
// "_HorizonColor" between; or a panorama in "_MainTex"), and its "_Rotation" (degrees) turns it about the
// vertical axis. The sun shows as a soft disc where the scene's sun shines from ("_SunSize", 0 hides it).
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/desktop/CameraView.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlTextureCache.h"

namespace engine {

class Material;

struct SkyLook {
    Vec3 top{0, 0, 0};
    Vec3 horizon{0, 0, 0};
    Vec3 ground{0, 0, 0};
    float rotationDegrees = 0;
    float sunSize = 0;
};

class GlSkyDrawer {
public:
    explicit GlSkyDrawer(const GlApi& gl);
    ~GlSkyDrawer();
    GlSkyDrawer(const GlSkyDrawer&) = delete;
    GlSkyDrawer& operator=(const GlSkyDrawer&) = delete;

    // The colours and turn a sky material asks for, with friendly defaults for what it leaves out.
    static SkyLook lookOf(const Material& sky);
    // `toSun` points at the sun (zero: no sun). Fills what the camera's viewport left at the far plane.
    void draw(const Material& sky, const CameraView& view, const Vec3& toSun, const Vec3& sunColor,
              GlTextureCache& textures);

private:
    // One program for a gradient sky and one for a panorama, each made on first use.
    struct Program {
        Program(const GlApi& gl, bool withPanorama);
        GlProgram program;
        GLint inverseViewProjection = -1, eye = -1, top = -1, horizon = -1, ground = -1, turn = -1,
              toSun = -1, sunColor = -1, sunEdges = -1, sunShown = -1, panorama = -1;
    };
    const GlApi& gl_;
    std::unique_ptr<Program> gradientProgram_, panoramaProgram_;
    GLuint vertexArray_ = 0;
};

} // namespace engine
