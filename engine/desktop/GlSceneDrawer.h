// Draws what one camera sees of the scene's meshes: clears its viewport as its flags ask, then
// every enabled mesh renderer on its layers with simple lighting (the first directional light
// and the ambient light, fog from the render settings), opaque ones first and see-through ones
// after them from far to near.
#pragma once

#include <vector>

#include "engine/desktop/CameraView.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlTextureCache.h"

namespace engine {

class Camera;
class Host;
class Material;
class MeshRenderer;

class GlSceneDrawer {
public:
    explicit GlSceneDrawer(const GlApi& gl);

    // Solid colour or sky: the background colour, or the sky material's tint (its colour
    // without one) when the scene has a sky; depth only; or nothing.
    void clear(Host& host, const Camera& camera, const CameraView& view);
    // Returns the draw calls it made.
    int drawMeshes(Host& host, const CameraView& view, GlTextureCache& textures, GlMeshCache& meshes);

    // Materials drawn blended, after the opaque ones.
    static bool isSeeThrough(const Material& material);

private:
    struct Uniforms {
        GLint model, viewProjection, view, normalMatrix, uvTransform, mainTexture, color, toLight, lightColor,
            ambient, emission, lit, fogMode, fogColor, fogParams;
    };
    struct Item {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        float distance;
    };
    void setFrameUniforms(Host& host, const CameraView& view);
    void drawItem(const Item& item, GlTextureCache& textures);

    const GlApi& gl_;
    GlProgram program_;
    Uniforms u_{};
    std::vector<Item> opaque_;
    std::vector<Item> seeThrough_;
};

} // namespace engine
