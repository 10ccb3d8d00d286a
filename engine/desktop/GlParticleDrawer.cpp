/*
 * Collects the particles and trails one camera sees into a single CPU vertex list, then uploads it
 * and draws it as one batch of blended triangles. The constructor records the vertex layout in a
 * vertex array once, and each draw only refills the buffer behind it. Particles go in before
 * trails, so the size of the list at that point gives the particle count. It has to run after the
 * solid scene, whose depth the triangles are tested against.
 */
#include "engine/desktop/GlParticleDrawer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Host.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderers.h"
#include "engine/render/TrailRenderer.h"
#include "engine/desktop/TrailStrip.h"

namespace engine {
namespace {

const char* particleVertexShader = R"(
in vec3 position;
in vec2 corner;
in vec4 color;
uniform mat4 viewProjection;
out vec2 fragCorner;
out vec4 fragColor;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    fragCorner = corner;
    fragColor = color;
}
)";

// Fades by distance from the quad's centre: corner (0.5, 0.5) gives r = 0 and full alpha, (0.875,
// 0.5) gives r = 0.75 and half alpha, and (1, 0.5) gives r = 1 and is discarded.
const char* particleFragmentShader = R"(
in vec2 fragCorner;
in vec4 fragColor;
out vec4 outColor;
void main() {
    float r = length(fragCorner * 2.0 - 1.0);
    float soft = 1.0 - smoothstep(0.5, 1.0, r);
    if (soft <= 0.0) discard;
    outColor = vec4(fragColor.rgb, fragColor.a * soft);
}
)";

} // namespace

GlParticleDrawer::GlParticleDrawer(const GlApi& gl)
    : gl_(gl),
      program_(gl, "particle", particleVertexShader, particleFragmentShader, {{0, "position"}, {1, "corner"}, {2, "color"}}) {
    viewProjection_ = program_.uniform("viewProjection");
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.BindVertexArray(vertexArray_);
    // The buffer must be bound before the pointers are set, because each VertexAttribPointer call
    // records the buffer bound at that moment. Slots 0 to 2 match the names given to the program
    // above.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BillboardVertex, corner)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    gl_.BindVertexArray(0);
}

GlParticleDrawer::~GlParticleDrawer() {
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

int GlParticleDrawer::draw(Host& host, const CameraView& view) {
    vertices_.clear();
    if (const auto* simulation = host.findService<ParticleSimulation>())
        for (const ParticleSystem* system : simulation->systems())
            if (system->isActiveAndEnabled() && view.seesLayer(system->object().layer()))
                ParticleBillboards::append(vertices_, system->particles(), view.right, view.up);
    const std::size_t particleVertices = vertices_.size();
    if (const auto* renderers = host.findService<Renderers>()) {
        const Frustum frustum(view.viewProjection);
        const float now = host.time().time();
        for (const TrailRenderer* trail : renderers->trails())
            if (view.seesLayer(trail->object().layer()) && frustum.intersects(trail->bounds()))
                TrailStrip::append(vertices_, *trail, now, view.position);
    }
    if (vertices_.empty() || !program_.use()) return 0;
    gl_.Viewport(view.x, view.y, view.width, view.height);
    gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    gl_.Enable(GL_DEPTH_TEST);
    // Depth writes stay off so that overlapping soft quads do not cut holes in one another. They
    // come back on after the draw, since a depth clear obeys this mask too.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(vertexArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BillboardVertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    // Six vertices, two triangles, make one particle: 600 vertices report 100.
    return static_cast<int>(particleVertices / 6);
}

} // namespace engine
