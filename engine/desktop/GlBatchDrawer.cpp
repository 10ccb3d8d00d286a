/*
 * Turns a batch of 2D triangles into blended GL draws. The constructor records the vertex layout
 * once in a vertex array; a draw then sets its state, uploads the vertices in one go and walks the
 * runs, binding a texture for each one it draws. At the end depth writes are on and scissoring is
 * off, but blending stays on and depth test and culling stay off, so a later pass must set those
 * itself.
 */
#include "engine/desktop/GlBatchDrawer.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Pixels become clip space: on a screen 1280 wide, x 0, 640 and 1280 map to -1, 0 and 1.
const char* uiVertexShader = R"(
in vec2 position;
in vec2 uv;
in vec4 color;
uniform vec2 screen;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    fragUv = uv;
    fragColor = color;
}
)";

// Flips v, so v 0 samples the texture at 1.
const char* uiFragmentShader = R"(
in vec2 fragUv;
in vec4 fragColor;
uniform sampler2D picture;
out vec4 outColor;
void main() {
    outColor = fragColor * texture(picture, vec2(fragUv.x, 1.0 - fragUv.y));
}
)";

// Tests the run's bounding box, with one pixel of slack, against the rectangle. With x0 at 100, a
// run ending at 99.5 can still count but one ending at 99 cannot. An empty run keeps the inverted
// start bounds and never touches.
bool touches(const SpriteBatch& batch, const BatchRun& run, const PixelRect& r) {
    const std::vector<Vertex2D>& v = batch.vertices();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    return lo.x < static_cast<float>(r.x1) + 1 && hi.x > static_cast<float>(r.x0) - 1 &&
           lo.y < static_cast<float>(r.y1) + 1 && hi.y > static_cast<float>(r.y0) - 1;
}

} // namespace

GlBatchDrawer::GlBatchDrawer(const GlApi& gl)
    : gl_(gl), program_(gl, "UI", uiVertexShader, uiFragmentShader, {{0, "position"}, {1, "uv"}, {2, "color"}}) {
    screenUniform_ = program_.uniform("screen");
    textureUniform_ = program_.uniform("picture");
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.BindVertexArray(vertexArray_);
    // VertexAttribPointer stores the buffer bound at that moment in the bound vertex array, so
    // both binds must come first.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    gl_.BindVertexArray(0);
}

GlBatchDrawer::~GlBatchDrawer() {
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

int GlBatchDrawer::draw(const SpriteBatch& batch, GlTextureCache& textures, int screenWidth, int screenHeight,
                        const PixelRect* only) {
    // The program must be in use before the uniforms below are set.
    if (batch.empty() || (only && only->empty()) || !program_.use()) return 0;
    gl_.Viewport(0, 0, screenWidth, screenHeight);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own source factor: half opaque over opaque gives 0.5 + 1 * 0.5 = 1, where the
    // colour factors would leave 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.Uniform2f(screenUniform_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    gl_.Uniform1i(textureUniform_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindSampler(0, textures.uiSampler());

    gl_.BindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, which BufferData needs.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old storage lets the driver keep drawing last frame's copy meanwhile.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(Vertex2D)),
                   batch.vertices().data(), GL_STREAM_DRAW);
    int calls = 0;
    if (only) {
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(only->x0, only->y0, only->x1 - only->x0, only->y1 - only->y0);
    }
    for (const BatchRun& run : batch.runs()) {
        // A run wholly outside the rectangle would only be thrown away by the rasteriser, after
        // the draw call's set-up, which on software GL costs as much as a few small triangles.
        if (only && !touches(batch, run, *only)) continue;
        gl_.BindTexture(GL_TEXTURE_2D, textures.get(run.texture, GlTextureCache::Use::Ui));
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++calls;
    }
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    // With depth writes masked, later depth clears would have no effect.
    gl_.DepthMask(GL_TRUE);
    return calls;
}

} // namespace engine
