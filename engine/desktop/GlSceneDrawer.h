// Draws what one camera sees of the scene's meshes. Once a frame `gather` takes the enabled mesh
// renderers from the host's renderer list with their world matrices and bounds; then for each
// camera `drawMeshes` keeps the ones inside its view volume and on its layers and draws every
// material slot of each: opaque ones first, see-through ones after them from far to near. The
// surface shader lights them with the sun (and its shadow map), up to eight point and spot
// lights near the view, the ambient light and the scene's fog.
#pragma once

#include <vector>

#include "engine/desktop/CameraView.h"
#include "engine/desktop/FramePhases.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlShadowMap.h"
#include "engine/desktop/GlSkyDrawer.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/render/Bounds.h"

namespace engine {

class Camera;
class Host;
class Material;
class MeshRenderer;

struct SceneDrawStats {
    int draws = 0;
    int culled = 0;
    long long triangles = 0;
    int shadowDraws = 0;
};

class GlSceneDrawer {
public:
    static constexpr int maxLocalLights = 8;

    // `phases` is told when each part of a camera's drawing ends (it must outlive the drawer).
    GlSceneDrawer(const GlApi& gl, FramePhases& phases);

    // Once a frame, before the cameras draw.
    void gather(Host& host, GlMeshCache& meshes);
    // Solid colour or sky: the background colour, or the sky dome when the scene has a sky;
    // depth only; or nothing.
    void clear(Host& host, const Camera& camera, const CameraView& view, GlTextureCache& textures);
    SceneDrawStats drawMeshes(Host& host, const CameraView& view, GlTextureCache& textures);

    // Materials drawn blended, after the opaque ones.
    static bool isSeeThrough(const Material& material);
    // What a material adds on top of its lit colour: "_EmissionColor" while "_EMISSION" is on
    // (a material that glows without naming a colour glows in its own colour), else nothing.
    static Vec3 emissionOf(const Material& material);

private:
    struct Uniforms {
        GLint model, viewProjection, view, normalMatrix, uvTransform, mainTexture, color, toLight, lightColor,
            ambient, emission, lit, fogMode, fogColor, fogParams, eye, localCount, localPosition, localColor,
            localSpot, shadowMap, worldToShadow, shadows;
    };
    struct FrameItem {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        Mat4 model;
        Bounds bounds;
        int layer;
    };
    struct Item {
        const FrameItem* item;
        const Material* material;
        float distance;
    };
    void setFrameUniforms(Host& host, const CameraView& view, bool shadowed);
    void setLocalLights(Host& host, const CameraView& view);
    void drawItem(const Item& item, GlTextureCache& textures);

    const GlApi& gl_;
    FramePhases& phases_;
    GlProgram program_;
    GlShadowMap shadow_;
    GlSkyDrawer sky_;
    Uniforms u_{};
    std::vector<FrameItem> frame_;
    std::vector<Item> opaque_;
    std::vector<Item> seeThrough_;
    std::vector<ShadowCaster> casters_;
};

} // namespace engine
