// The sun's shadow map: a square depth texture drawn from the sun over the part of the world a
// camera looks at, and the matrix that takes a world point into it, so the surface shader can
// tell lit points from shaded ones. The region is snapped to whole texels so shadows hold
// still while the camera moves. Only casters whose shadow can fall into the camera's view are
// drawn, with their faces towards the sun culled (their back faces give the depth, so lit faces
// do not shade themselves), and the map is kept across frames while neither the casters nor the
// sun's box moved; when only a few casters moved, came or went under a still box, only the
// texels around where they were and are are drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/desktop/CameraView.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/ShadowMapCache.h"
#include "engine/render/Bounds.h"

namespace engine {

struct ShadowCaster {
    const GlMesh* mesh;
    std::uint64_t meshVersion;
    Mat4 model;
    Bounds bounds;
};

class GlShadowMap {
public:
    static constexpr int defaultSize = 2048;
    // Half the width of the shadowed square around the camera's focus, in metres.
    static constexpr float reach = 40.0f;

    explicit GlShadowMap(const GlApi& gl);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ok() const { return framebuffer_ != 0 && program_.ok(); }
    // Texels along a side; a new size is drawn afresh.
    void setSize(int texels);
    int size() const { return size_; }
    // Draws the casters' depth as the sun sees them around what `view` looks at, unless the map
    // already shows them; the sun shines along `sunForward`. Leaves `framebuffer` bound. Returns
    // the draw calls made (0 when the kept map served).
    int render(const std::vector<ShadowCaster>& casters, const Vec3& sunForward, const CameraView& view,
               GLuint framebuffer);
    // World to shadow-texture coordinates (0..1 across, depth 0..1).
    const Mat4& worldToShadow() const { return worldToShadow_; }
    GLuint depthTexture() const { return depth_; }

private:
    // Where a caster (which mesh, where, how turned) lands in the map, in texels.
    struct CasterFootprint {
        std::uint64_t key;
        PixelRect texels;
        bool operator<(const CasterFootprint& o) const { return key < o.key; }
    };
    static std::uint64_t footprintKey(const ShadowCaster& caster);
    PixelRect footprintOf(const Bounds& bounds, const Mat4& worldToLight) const;

    const GlApi& gl_;
    GlProgram program_;
    GLint modelLightUniform_ = -1;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    Mat4 worldToShadow_{1.0f};
    int size_ = defaultSize;
    ShadowMapCache cache_;
    std::vector<const ShadowCaster*> drawn_;
    // The casters the map shows, by key, and the box they were drawn in.
    std::vector<CasterFootprint> footprints_;
    Mat4 footprintsLight_{1.0f};
    int footprintsSize_ = 0;
    bool footprintsKnown_ = false;
};

} // namespace engine
