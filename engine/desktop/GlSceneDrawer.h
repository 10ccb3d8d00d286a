// Draws what one camera sees of the scene's meshes. Once a frame `gather` takes the enabled mesh
// renderers from the host's renderer list with their world matrices and bounds; then for each
// camera `drawMeshes` keeps the ones inside its view volume and on its layers and draws every
// material slot of each: opaque ones first, then the sky over what they left empty, then the
// see-through ones from far to near. The surface shader lights them with the sun (and its shadow
// map), the point and spot lights that reach each renderer (up to eight, the nearest), the
// ambient light and the scene's fog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/desktop/CameraView.h"
#include "engine/desktop/FramePhases.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlShadowMap.h"
#include "engine/desktop/GlSkyDrawer.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/RenderQuality.h"
#include "engine/desktop/SceneChanges.h"
#include "engine/render/Bounds.h"
#include "engine/render/LightReach.h"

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
    // What the gathered renderers look like (which, where, which mesh and paint): equal values
    // mean an unchanged scene.
    std::uint64_t sceneSignature() const { return signature_; }
    // Each gathered renderer a camera with `view`'s layers shows, with what it looks like, into
    // `out` (emptied first).
    void itemLooks(const CameraView& view, std::vector<SceneItemLook>& out) const;
    // What lights every surface alike: the sun, the other lights, the ambient light, the fog
    // and the sky. Equal values mean the same lighting.
    static std::uint64_t lightingSignature(Host& host);
    // While set, the cameras clear and draw only inside this rectangle (the rest of the picture
    // is kept as it was).
    void setClip(const PixelRect* clip) {
        clipped_ = clip != nullptr;
        clip_ = clip ? *clip : PixelRect{};
    }
    void setQuality(const RenderQuality& quality);
    // The framebuffer the cameras draw into (the shadow pass binds it back when done).
    void setFramebuffer(GLuint framebuffer) { framebuffer_ = framebuffer; }
    // One camera: its clear (solid colour, or depth only when the sky fills in behind), its
    // meshes, and the sky.
    SceneDrawStats drawCamera(Host& host, const Camera& camera, const CameraView& view, GlTextureCache& textures);

    // Materials drawn blended, after the opaque ones.
    static bool isSeeThrough(const Material& material);
    // What a material adds on top of its lit colour: "_EmissionColor" while "_EMISSION" is on
    // (a material that glows without naming a colour glows in its own colour), else nothing.
    static Vec3 emissionOf(const Material& material);

private:
    struct Uniforms {
        GLint model, viewProjection, view, normalMatrix, uvTransform, mainTexture, color, toLight, lightColor,
            ambient, emission, lit, fogColor, fogParams, localCount, localPosition, localColor, localSpot, shadowMap,
            worldToShadow, shadowTexel;
    };
    struct FrameItem {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        std::uint64_t meshVersion;
        Mat4 model;
        Bounds bounds;
        int layer;
        std::uint64_t look;
        bool caster;
    };
    struct Item {
        const FrameItem* item;
        const Material* material;
        float distance;
    };
    struct LocalLight {
        Vec4 position; // w: range
        Vec3 color;
        Vec4 spot; // xyz: where it shines, w: cosine of half its cone (below -1: a point light)
    };
    void clear(Host& host, const Camera& camera, const CameraView& view);
    // Scissors to the clip rectangle while one is set, else lets the whole viewport be drawn.
    void applyClip();
    void drawSky(Host& host, const Camera& camera, const CameraView& view, GlTextureCache& textures);
    void setFrameUniforms(Host& host, const CameraView& view);
    // Makes the surface program for these shadow taps (0, 1, 4) and fog mode (0-3) current,
    // building it on first use.
    void useVariant(int shadowTaps, int fogMode);
    // The lights in the camera's view, for the renderers to pick from.
    void gatherLocalLights(Host& host, const CameraView& view);
    // Uploads the lights that reach `bounds`, unless the draw before had the same ones.
    void setLocalLightsFor(const Bounds& bounds);
    void drawItem(const Item& item, GlTextureCache& textures);

    const GlApi& gl_;
    FramePhases& phases_;
    struct Variant {
        std::unique_ptr<GlProgram> program;
        Uniforms u{};
    };
    std::array<Variant, 12> variants_;
    GlProgram* program_ = nullptr;
    GlShadowMap shadow_;
    GlSkyDrawer sky_;
    Uniforms u_{};
    std::vector<FrameItem> frame_;
    std::vector<Item> opaque_;
    std::vector<Item> seeThrough_;
    std::vector<ShadowCaster> casters_;
    std::vector<LocalLight> localLights_;
    std::vector<LightSphere> localSpheres_;
    std::vector<int> uploadedLights_;
    std::uint64_t signature_ = 0;
    GLuint framebuffer_ = 0;
    RenderQuality quality_{};
    PixelRect clip_{};
    bool clipped_ = false;
};

} // namespace engine
