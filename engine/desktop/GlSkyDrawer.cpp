#include "engine/desktop/GlSkyDrawer.h"

#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {
namespace {

// One triangle that covers the viewport; each pixel finds its view direction from the
// inverse view-projection, so the dome needs no mesh and is exact at any field of view.
// One triangle that covers the viewport at the far plane. Each corner carries its point on the
// far plane (homogeneous, so it interpolates exactly across the screen); a pixel's view direction
// is that point less the eye, so the dome needs no mesh and is exact at any field of view.
const char* skyVertexShader = R"(
uniform mat4 inverseViewProjection;
out vec4 farPoint;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 clip = corner * 2.0 - 1.0;
    farPoint = inverseViewProjection * vec4(clip, 1.0, 1.0);
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// PANORAMA is fixed per program (a software rasteriser would run both sides of a branch).
const char* skyFragmentShader = R"(
in vec4 farPoint;
uniform vec3 eye;
uniform vec3 top;
uniform vec3 horizon;
uniform vec3 ground;
uniform vec2 turn;
uniform vec3 toSun;
uniform vec3 sunColor;
// The cosines of the sun disc's outer and inner edge, and 1 with a sun (0 hides it).
uniform vec2 sunEdges;
uniform float sunShown;
uniform sampler2D panorama;
out vec4 outColor;
void main() {
    vec3 dir = normalize(farPoint.xyz / farPoint.w - eye);
    // The material's turn about the vertical axis.
    vec3 turned = vec3(turn.x * dir.x - turn.y * dir.z, dir.y, turn.y * dir.x + turn.x * dir.z);
#if PANORAMA
    float u = atan(turned.x, turned.z) / 6.2831853 + 0.5;
    float v = asin(clamp(turned.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    vec3 rgb = texture(panorama, vec2(u, 1.0 - v)).rgb;
#else
    vec3 above = mix(horizon, top, pow(max(turned.y, 0.0), 0.6));
    vec3 below = mix(horizon, ground, min(1.0, -turned.y * 6.0));
    vec3 rgb = turned.y >= 0.0 ? above : below;
#endif
    float c = dot(dir, toSun);
    float disc = smoothstep(sunEdges.x, sunEdges.y, c);
    // c to the 64th by squaring: far cheaper than pow on a software rasteriser, the same value.
    float g = max(c, 0.0);
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    rgb = mix(rgb, sunColor, clamp(disc + g * 0.35, 0.0, 1.0) * sunShown);
    outColor = vec4(rgb, 1.0);
}
)";

Vec3 rgbOf(const Color& c) {
    return {c.r, c.g, c.b};
}

} // namespace

GlSkyDrawer::Program::Program(const GlApi& gl, bool withPanorama)
    : program(gl, withPanorama ? "sky (panorama)" : "sky", skyVertexShader,
              (std::string("#define PANORAMA ") + (withPanorama ? "1" : "0") + "\n" +
               skyFragmentShader)
                  .c_str(),
              {}) {
    inverseViewProjection = program.uniform("inverseViewProjection");
    eye = program.uniform("eye");
    top = program.uniform("top");
    horizon = program.uniform("horizon");
    ground = program.uniform("ground");
    turn = program.uniform("turn");
    toSun = program.uniform("toSun");
    sunColor = program.uniform("sunColor");
    sunEdges = program.uniform("sunEdges");
    sunShown = program.uniform("sunShown");
    panorama = program.uniform("panorama");
}

GlSkyDrawer::GlSkyDrawer(const GlApi& gl) : gl_(gl) {
    // Core profile draws need a vertex array bound, even one without buffers.
    gl_.GenVertexArrays(1, &vertexArray_);
}

GlSkyDrawer::~GlSkyDrawer() {
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

// Fills the gaps in order: the horizon may derive from the top and the ground from the horizon, so
// the sequence matters. A top of (0.2, 0.4, 0.8) alone gives a horizon of (0.64, 0.73, 0.91).
SkyLook GlSkyDrawer::lookOf(const Material& sky) {
    SkyLook look;
    const Color topColor = sky.hasProperty("_SkyTint") ? sky.getColor("_SkyTint")
                           : sky.hasProperty("_Tint")  ? sky.getColor("_Tint")
                                                       : sky.color();
    look.top = rgbOf(topColor);
    // Without its own horizon the sky pales towards it, as a clear day does.
    look.horizon = sky.hasProperty("_HorizonColor") ? rgbOf(sky.getColor("_HorizonColor"))
                                                    : glm::mix(look.top, Vec3{1, 1, 1}, 0.55f);
    look.ground = sky.hasProperty("_GroundColor") ? rgbOf(sky.getColor("_GroundColor"))
                                                  : glm::mix(look.horizon, Vec3{0.45f, 0.42f, 0.38f}, 0.6f);
    look.rotationDegrees = sky.getFloat("_Rotation");
    // An angle in radians from the centre of the disc to its edge; 0.04 is about 2.3 degrees.
    look.sunSize = sky.hasProperty("_SunSize") ? sky.getFloat("_SunSize") : 0.04f;
    return look;
}

void GlSkyDrawer::draw(const Material& sky, const CameraView& view, const Vec3& toSun, const Vec3& sunColor,
                       GlTextureCache& textures) {
    const TexturePtr panorama = sky.mainTexture();
    std::unique_ptr<Program>& made = panorama ? panoramaProgram_ : gradientProgram_;
    if (!made) made = std::make_unique<Program>(gl_, panorama != nullptr);
    const Program& p = *made;
    if (!p.program.use()) return;
    const SkyLook look = lookOf(sky);
    const Mat4 inverse = glm::inverse(view.viewProjection);
    gl_.Viewport(view.x, view.y, view.width, view.height);
    gl_.UniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl_.Uniform3f(p.eye, view.position.x, view.position.y, view.position.z);
    gl_.Uniform3f(p.top, look.top.x, look.top.y, look.top.z);
    gl_.Uniform3f(p.horizon, look.horizon.x, look.horizon.y, look.horizon.z);
    gl_.Uniform3f(p.ground, look.ground.x, look.ground.y, look.ground.z);
    const float radians = look.rotationDegrees * 3.14159265f / 180.0f;
    gl_.Uniform2f(p.turn, std::cos(radians), std::sin(radians));
    const bool sun = glm::length(toSun) > 0.5f && look.sunSize > 0;
    gl_.Uniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
    gl_.Uniform3f(p.sunColor, sunColor.x, sunColor.y, sunColor.z);
    // Worked out here once rather than for every pixel of the sky.
    const float size = sun ? look.sunSize : 0.04f;
    gl_.Uniform2f(p.sunEdges, std::cos(size * 1.4f), std::cos(size));
    gl_.Uniform1f(p.sunShown, sun ? 1.0f : 0.0f);
    gl_.Uniform1i(p.panorama, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindSampler(0, textures.surfaceSampler());
    gl_.BindTexture(GL_TEXTURE_2D, panorama ? textures.get(panorama) : textures.white());
    // Drawn after the opaque meshes at the far plane: only the pixels they left empty are shaded.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(vertexArray_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
}

} // namespace engine
