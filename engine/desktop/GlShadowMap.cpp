#include "engine/desktop/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"

namespace engine {
namespace {

const char* shadowVertexShader = R"(
in vec3 position;
uniform mat4 modelLight;
void main() { gl_Position = modelLight * vec4(position, 1.0); }
)";

const char* shadowFragmentShader = R"(
void main() {}
)";

} // namespace

GlShadowMap::GlShadowMap(const GlApi& gl)
    : gl_(gl), program_(gl, "shadow", shadowVertexShader, shadowFragmentShader, {{GlMeshCache::positionSlot, "position"}}) {
    modelLightUniform_ = program_.uniform("modelLight");
    // Unsigned ints: the one type OpenGL ES 3.0 (WebGL2) takes for 24-bit depth.
    depth_ = gl_.makeTargetTexture(GL_DEPTH_COMPONENT24, size_, size_, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    // Hardware comparison: a linear filter then gives a soft 2x2 edge for free.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum noColor = GL_NONE;
    gl_.DrawBuffers(1, &noColor);
    gl_.ReadBuffer(GL_NONE);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::warning("GlShadowMap: the driver cannot draw into a depth texture; the sun casts no shadows");
        gl_.DeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL context must still be current when this runs.
GlShadowMap::~GlShadowMap() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    gl_.DeleteTextures(1, &depth_);
}

void GlShadowMap::setSize(int texels) {
    if (texels == size_ || texels <= 0) return;
    size_ = texels;
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    cache_.invalidate();
    footprintsKnown_ = false;
}

namespace {

// The box that holds `bounds` and everything it shades along the sun's rays for `length` metres.
Bounds sweptAlong(const Bounds& bounds, const Vec3& direction, float length) {
    Bounds out = bounds;
    const Vec3 shift = direction * length;
    out.center += shift * 0.5f;
    out.extents += glm::abs(shift) * 0.5f;
    return out;
}

} // namespace

int GlShadowMap::render(const std::vector<ShadowCaster>& casters, const Vec3& sunForward, const CameraView& view,
                        GLuint framebuffer) {
    const Vec3 forward = glm::normalize(sunForward);
    const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // The square is centred a little ahead of the camera, where most of what it sees lies.
    Vec3 focus = view.position + view.forward * (reach * 0.6f);
    const Mat4 lightView = glm::lookAt(Vec3{0, 0, 0}, forward, up);
    // Snap the focus to whole texels in the sun's frame, so shadow edges do not crawl.
    const float texel = 2.0f * reach / static_cast<float>(size_);
    Vec3 inLight = Vec3(lightView * Vec4(focus, 1.0f));
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    focus = Vec3(glm::inverse(lightView) * Vec4(inLight, 1.0f));
    const float depthReach = reach * 4.0f;
    const Mat4 look = glm::lookAt(focus - forward * depthReach * 0.5f, focus, up);
    const Mat4 projection = glm::ortho(-reach, reach, -reach, reach, 0.0f, depthReach);
    const Mat4 worldToLight = projection * look;
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    worldToShadow_ = toTexture * worldToLight;

    // A caster counts when it lies in the sun's box and its shadow, carried along the rays to the
    // far side of the box, can land somewhere the camera sees.
    const Frustum box(worldToLight);
    const Frustum seen(view.viewProjection);
    drawn_.clear();
    cache_.begin(worldToLight, size_);
    for (const ShadowCaster& c : casters) {
        if (!box.intersects(c.bounds) || !seen.intersects(sweptAlong(c.bounds, forward, depthReach))) continue;
        drawn_.push_back(&c);
        cache_.addCaster(c.mesh, c.meshVersion, c.model);
    }
    if (!cache_.stale()) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return 0;
    }
    // Where each caster lands in the map, to redraw only around the ones that moved, came or went
    // while the sun's box stayed (a toy turning on a still table).
    const PixelRect map{0, 0, size_, size_};
    std::vector<CasterFootprint> footprints;
    footprints.reserve(drawn_.size());
    for (const ShadowCaster* c : drawn_)
        footprints.push_back({footprintKey(*c), footprintOf(c->bounds, worldToLight)});
    std::sort(footprints.begin(), footprints.end());
    PixelRegion changed(4);
    bool partial = footprintsKnown_ && worldToLight == footprintsLight_ && size_ == footprintsSize_;
    if (partial) {
        std::vector<CasterFootprint> gone, came;
        std::set_difference(footprints_.begin(), footprints_.end(), footprints.begin(), footprints.end(),
                            std::back_inserter(gone));
        std::set_difference(footprints.begin(), footprints.end(), footprints_.begin(), footprints_.end(),
                            std::back_inserter(came));
        for (const std::vector<CasterFootprint>* list : {&gone, &came})
            for (const CasterFootprint& f : *list)
                changed.add(f.texels, map);
        partial = changed.area() * 2 <= map.area();
    }
    footprints_ = std::move(footprints);
    footprintsLight_ = worldToLight;
    footprintsSize_ = size_;
    footprintsKnown_ = true;

    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, size_, size_);
    gl_.DepthMask(GL_TRUE);
    gl_.setClearDepth(1.0f);
    const std::vector<PixelRect> whole{map};
    const std::vector<PixelRect>& parts = partial ? changed.rects() : whole;
    if (partial)
        gl_.Enable(GL_SCISSOR_TEST);
    else
        gl_.Disable(GL_SCISSOR_TEST);
    int draws = 0;
    const bool drawing = program_.use();
    if (drawing) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LESS);
        // The faces towards the sun are culled and the slope bias kept: the depth is the far
        // side's, so lit faces never shade themselves, and half the triangles are filled.
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(GL_FRONT);
        gl_.Enable(GL_POLYGON_OFFSET_FILL);
        gl_.PolygonOffset(2.0f, 4.0f);
    }
    for (const PixelRect& part : parts) {
        if (partial) gl_.Scissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
        if (!drawing) continue;
        for (const ShadowCaster* c : drawn_) {
            if (partial && !footprintOf(c->bounds, worldToLight).overlaps(part)) continue;
            const Mat4 m = worldToLight * c->model;
            // Our front faces wind clockwise on screen; a mirroring scale turns them around.
            gl_.FrontFace(glm::determinant(glm::mat3(c->model)) > 0 ? GL_CW : GL_CCW);
            gl_.UniformMatrix4fv(modelLightUniform_, 1, GL_FALSE, glm::value_ptr(m));
            gl_.BindVertexArray(c->mesh->vertexArray);
            gl_.DrawElements(GL_TRIANGLES, c->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++draws;
        }
    }
    if (drawing) {
        gl_.Disable(GL_POLYGON_OFFSET_FILL);
        gl_.CullFace(GL_BACK);
        gl_.BindVertexArray(0);
    }
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return draws;
}

std::uint64_t GlShadowMap::footprintKey(const ShadowCaster& c) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&c.mesh, sizeof c.mesh);
    mix(&c.meshVersion, sizeof c.meshVersion);
    mix(&c.model, sizeof c.model);
    return h;
}

PixelRect GlShadowMap::footprintOf(const Bounds& bounds, const Mat4& worldToLight) const {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p =
            bounds.center + bounds.extents * Vec3{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                  corner & 4 ? 1.0f : -1.0f};
        const Vec2 ndc = Vec2(worldToLight * Vec4(p, 1.0f));
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const float half = static_cast<float>(size_) * 0.5f;
    lo = glm::clamp((lo + 1.0f) * half, Vec2(-2.0f), Vec2(static_cast<float>(size_) + 2));
    hi = glm::clamp((hi + 1.0f) * half, Vec2(-2.0f), Vec2(static_cast<float>(size_) + 2));
    // A texel of rounding on each side.
    return PixelRect{static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
                     static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1}
        .clippedTo({0, 0, size_, size_});
}

} // namespace engine
