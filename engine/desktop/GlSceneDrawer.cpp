/*
 * Turns the host's mesh renderers into GL draws, one camera at a time. gather() runs first: it
 * snapshots the drawable renderers into frame_ and hashes their looks. drawCamera() then queues
 * pointers into that snapshot, which must not be rebuilt while a camera draws. It clears, sorts
 * the items into opaque, see-through and shadow-casting lists, and draws shadow map, opaque, sky
 * and see-through in that order. The uniform setters share u_, the locations of the current shader
 * variant, so a variant has to be chosen and bound before they run.
 */
#include "engine/desktop/GlSceneDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightReach.h"
#include "engine/render/Lights.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderers.h"

namespace engine {
namespace {

const char* surfaceVertexShader = R"(
in vec3 position;
in vec3 normal;
in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 view;
uniform mat3 normalMatrix;
uniform vec4 uvTransform;
uniform mat4 worldToShadow;
out vec3 worldNormal;
out vec3 worldPosition;
out vec2 surfaceUv;
out float eyeDistance;
out vec4 shadowPosition;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    worldNormal = normalMatrix * normal;
    worldPosition = world.xyz;
    surfaceUv = uv * uvTransform.xy + uvTransform.zw;
    eyeDistance = length((view * world).xyz);
    shadowPosition = worldToShadow * world;
}
)";

// Built once per variant: SHADOW_TAPS (0 without the sun's shadows, 1 or 4 taps) and FOG_MODE
// (0 none, 1 linear, 2 exponential, 3 squared) are fixed at compile time, because a software
// rasteriser runs both sides of a branch for every pixel: a uniform flag would cost every pixel
// the fog and all five shadow taps whether they are used or not.
const char* surfaceFragmentShader = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec2 surfaceUv;
in float eyeDistance;
in vec4 shadowPosition;
uniform sampler2D mainTexture;
uniform sampler2DShadow shadowMap;
// One texel of the shadow map.
uniform vec2 shadowTexel;
uniform vec4 color;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 emission;
uniform int lit;
uniform vec3 fogColor;
uniform vec3 fogParams;
uniform int localCount;
// xyz position, w range
uniform vec4 localPosition[8];
uniform vec3 localColor[8];
// xyz the way the spot shines, w the cosine of half its cone (below -1 for a point light)
uniform vec4 localSpot[8];
out vec4 outColor;

float sunVisibility() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = shadowPosition.xyz / shadowPosition.w;
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
#if SHADOW_TAPS == 1
    // The comparison's linear filter alone: a soft 2x2 edge.
    float seen = texture(shadowMap, p);
#else
    vec2 texel = shadowTexel;
    float seen = 0.0;
    seen += texture(shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    seen += texture(shadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    seen += texture(shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    seen += texture(shadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    seen *= 0.25;
#endif
    // Outside the map the sun is seen.
    return mix(1.0, seen, inside);
#endif
}

void main() {
    vec4 base = color * texture(mainTexture, vec2(surfaceUv.x, 1.0 - surfaceUv.y));
    vec3 rgb = base.rgb;
    float n = length(worldNormal);
    if (lit == 1 && n > 0.0001) {
        vec3 normal = worldNormal / n;
        float facing = max(dot(normal, toLight), 0.0);
        // Shade stays a soft toy shade, never black: the sky still lights it a little.
        vec3 light = ambient + lightColor * facing * mix(0.35, 1.0, sunVisibility());
        for (int i = 0; i < localCount; ++i) {
            vec3 offset = localPosition[i].xyz - worldPosition;
            float d = length(offset);
            float reach = max(localPosition[i].w, 0.0001);
            if (d >= reach) continue;
            vec3 towards = offset / max(d, 0.0001);
            float falloff = 1.0 - (d * d) / (reach * reach);
            float strength = falloff * falloff * max(dot(normal, towards), 0.0);
            if (localSpot[i].w >= -1.0) {
                float c = dot(-towards, localSpot[i].xyz);
                strength *= smoothstep(localSpot[i].w, mix(localSpot[i].w, 1.0, 0.2), c);
            }
            light += localColor[i] * strength;
        }
        rgb = base.rgb * light;
    }
    rgb += emission;
#if FOG_MODE == 1
    float seen = (fogParams.z - eyeDistance) / max(fogParams.z - fogParams.y, 0.0001);
    rgb = mix(fogColor, rgb, clamp(seen, 0.0, 1.0));
#elif FOG_MODE == 2
    rgb = mix(fogColor, rgb, clamp(exp(-fogParams.x * eyeDistance), 0.0, 1.0));
#elif FOG_MODE == 3
    float k = fogParams.x * eyeDistance;
    rgb = mix(fogColor, rgb, clamp(exp(-k * k), 0.0, 1.0));
#endif
    outColor = vec4(rgb, base.a);
}
)";

Vec3 rgb(const Color& c, float scale = 1) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

// Case-sensitive: "Transparent" is not found in "transparent".
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

GlSceneDrawer::GlSceneDrawer(const GlApi& gl, FramePhases& phases)
    : gl_(gl), phases_(phases), shadow_(gl), sky_(gl) {
    // Gives program_ a value from the start, because drawCamera() calls program_->use() before it
    // picks the variant for its camera.
    useVariant(0, 0);
}

// Only selects the program and its locations; the caller still has to call program_->use() before
// setting uniforms or drawing.
void GlSceneDrawer::useVariant(int shadowTaps, int fogMode) {
    // Packs both choices into an index of the 12 variants: 0, 1 or 4 taps become row 0, 1 or 2,
    // with four fog modes in each. Four taps with fog mode 3 give 2 * 4 + 3 = 11, the last slot. A
    // new fog mode would need wider rows and a larger array.
    const int key = (shadowTaps == 0 ? 0 : shadowTaps == 1 ? 1 : 2) * 4 + fogMode;
    Variant& v = variants_[static_cast<std::size_t>(key)];
    // Tests the pointer, not whether the build worked, so a variant that failed is not compiled
    // and logged again on every frame.
    if (!v.program) {
        // The defines lead the body, and GlProgram puts its #version prelude ahead of both, so the
        // #if lines see them and #version still comes first.
        const std::string fragment = "#define SHADOW_TAPS " + std::to_string(shadowTaps) +
                                     "\n#define FOG_MODE " + std::to_string(fogMode) + "\n" + surfaceFragmentShader;
        v.program = std::make_unique<GlProgram>(
            gl_, "surface", surfaceVertexShader, fragment.c_str(),
            std::initializer_list<GlProgram::Attribute>{{GlMeshCache::positionSlot, "position"},
                                                        {GlMeshCache::normalSlot, "normal"},
                                                        {GlMeshCache::uvSlot, "uv"}});
        auto at = [&v](const char* name) { return v.program->uniform(name); };
        // The order has to follow the fields of Uniforms exactly. All of them are GLint, so a
        // swapped pair would compile and send values to the wrong uniform.
        v.u = {at("model"),         at("viewProjection"), at("view"),          at("normalMatrix"), at("uvTransform"),
               at("mainTexture"),   at("color"),          at("toLight"),       at("lightColor"),   at("ambient"),
               at("emission"),      at("lit"),            at("fogColor"),      at("fogParams"),    at("localCount"),
               at("localPosition"), at("localColor"),     at("localSpot"),     at("shadowMap"),    at("worldToShadow"),
               at("shadowTexel")};
    }
    program_ = v.program.get();
    u_ = v.u;
}

// Any one of the three signs is enough. The alpha tested is the material colour's, not the
// texture's, so a texture with clear parts does not by itself make a material blended.
bool GlSceneDrawer::isSeeThrough(const Material& m) {
    return m.color().a < 0.999f || contains(m.shaderName(), "Transparent") || m.isKeywordEnabled("_ALPHABLEND_ON");
}

Vec3 GlSceneDrawer::emissionOf(const Material& m) {
    if (!m.isKeywordEnabled("_EMISSION")) return {0, 0, 0};
    if (m.hasProperty("_EmissionColor")) return rgb(m.getColor("_EmissionColor"));
    // Dimmed to 0.6 of the material's own colour: (1, 0.5, 0) glows as (0.6, 0.3, 0).
    return rgb(m.color(), 0.6f);
}

namespace {

// 64-bit FNV-1a over the raw bytes of each value, so the order of the mix calls matters. A pointer
// is hashed as an address, not by what it points to, which is why versions are mixed in beside
// pointers and why a hash means nothing in another run. Types mixed here should have no padding,
// whose bytes can differ between equal values.
struct Fnv {
    std::uint64_t value = 14695981039346656037ull;
    template <typename T> void mix(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
};

} // namespace

// Rebuilds the snapshot from nothing. Without a renderer list the frame is empty and the signature
// is the bare hash seed. Otherwise the signature hashes the looks in list order, so adding,
// removing or reordering renderers changes it as well as altering one.
void GlSceneDrawer::gather(Host& host, GlMeshCache& meshes) {
    frame_.clear();
    Fnv scene;
    const Renderers* renderers = host.findService<Renderers>();
    signature_ = scene.value;
    if (!renderers) return;
    frame_.reserve(renderers->meshes().size());
    for (const MeshRenderer* r : renderers->meshes()) {
        // Also guards the front() call below, which needs at least one slot.
        if (r->sharedMaterials().empty()) continue;
        const MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->mesh()) continue;
        const GlMesh* mesh = meshes.get(filter->mesh());
        if (!mesh) continue;
        // The first slot alone decides whether the renderer casts a shadow; a null or see-through
        // first material means none. The look is pushed as 0 and filled in once the hash is
        // complete.
        const Material* front = r->sharedMaterials().front().get();
        frame_.push_back({r, mesh, filter->mesh()->version(), r->worldMatrix(), r->bounds(),
                          r->object().layer(), 0, front && !isSeeThrough(*front)});
        FrameItem& item = frame_.back();
        Fnv look;
        look.mix(item.renderer);
        look.mix(item.mesh);
        look.mix(item.meshVersion);
        look.mix(item.model);
        look.mix(item.layer);
        for (const MaterialPtr& m : r->sharedMaterials()) {
            const Material* material = m.get();
            // The pointer is mixed even when null, so emptying a slot changes the look although
            // nothing is drawn for it.
            look.mix(material);
            if (!material) continue;
            // The version covers every property and keyword; the texture's own version its pixels.
            const std::uint64_t version = material->version();
            const Texture* texture = material->mainTexture().get();
            const std::uint64_t pixels = texture ? texture->version() : 0;
            look.mix(version);
            look.mix(texture);
            look.mix(pixels);
        }
        item.look = look.value;
        scene.mix(item.look);
    }
    signature_ = scene.value;
}

void GlSceneDrawer::itemLooks(const CameraView& view, std::vector<SceneItemLook>& out) const {
    out.clear();
    for (const FrameItem& item : frame_)
        if (view.seesLayer(item.layer)) out.push_back({item.renderer, item.look, item.bounds, item.caster});
}

// Walks the enabled lights in list order and hashes each one's identity along with its values,
// then the ambient, fog and sky settings. It reads the host directly and so does not depend on
// gather().
std::uint64_t GlSceneDrawer::lightingSignature(Host& host) {
    Fnv h;
    if (const Lights* lights = host.findService<Lights>())
        for (const Light* light : lights->enabled()) {
            h.mix(light);
            h.mix(light->type());
            h.mix(light->color());
            h.mix(light->intensity());
            h.mix(light->range());
            h.mix(light->spotAngle());
            h.mix(light->transform().position());
            h.mix(light->transform().forward());
        }
    const RenderSettings& settings = host.service<RenderSettings>();
    h.mix(settings.ambientLight());
    h.mix(settings.ambientIntensity());
    h.mix(settings.fog());
    h.mix(settings.fogMode());
    h.mix(settings.fogColor());
    h.mix(settings.fogDensity());
    h.mix(settings.fogStartDistance());
    h.mix(settings.fogEndDistance());
    const Material* sky = settings.skybox().get();
    h.mix(sky);
    if (sky) {
        // As with the scene's materials, the pointer alone would miss an edit in place, so the
        // versions of the sky material and its texture stand for their contents.
        const std::uint64_t version = sky->version();
        const Texture* texture = sky->mainTexture().get();
        const std::uint64_t pixels = texture ? texture->version() : 0;
        h.mix(version);
        h.mix(texture);
        h.mix(pixels);
    }
    return h.value;
}

void GlSceneDrawer::clear(Host& host, const Camera& camera, const CameraView& view) {
    const CameraClearFlags flags = camera.clearFlags();
    if (flags == CameraClearFlags::Nothing) return;
    // Corner form, x1 and y1 being the far edges. A view at (0, 0) sized 800 by 600 becomes {0, 0,
    // 800, 600}; Scissor wants sizes again, hence the subtractions below.
    PixelRect area{view.x, view.y, view.x + view.width, view.y + view.height};
    if (clipped_) area = area.clippedTo(clip_);
    if (area.empty()) return;
    // glClear ignores the viewport and obeys only the scissor, so without this one camera would
    // wipe the whole framebuffer, including what other cameras drew.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    // A depth clear does nothing while depth writes are off, so they are switched on whatever the
    // last draw left.
    gl_.DepthMask(GL_TRUE);
    const bool sky = host.service<RenderSettings>().skybox() != nullptr;
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    // The sky fills whatever the meshes leave, so its camera clears depth only.
    if (flags == CameraClearFlags::SolidColor || (flags == CameraClearFlags::Skybox && !sky)) {
        const Color c = camera.backgroundColor();
        gl_.ClearColor(c.r, c.g, c.b, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    gl_.Clear(mask);
    gl_.Disable(GL_SCISSOR_TEST);
    phases_.lap(FramePhase::SkyAndClears);
}

// Sets the scissor state in both cases, because clear() ends with the test disabled and
// drawCamera() calls this again after the shadow pass.
void GlSceneDrawer::applyClip() {
    if (!clipped_) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0);
}

void GlSceneDrawer::drawSky(Host& host, const Camera& camera, const CameraView& view, GlTextureCache& textures) {
    const MaterialPtr& sky = host.service<RenderSettings>().skybox();
    if (camera.clearFlags() != CameraClearFlags::Skybox || !sky) return;
    // Without a sun the sky gets a zero direction and white.
    Vec3 toSun{0, 0, 0}, sunColor{1, 1, 1};
    if (const Lights* lights = host.findService<Lights>())
        if (const Light* sun = lights->sun()) {
            toSun = -sun->transform().forward();
            // Halfway between the sun's own colour and a warm white, with intensity left out: a
            // pure white sun gives (1, 0.985, 0.925).
            sunColor = glm::mix(rgb(sun->color()), Vec3{1.0f, 0.97f, 0.85f}, 0.5f);
        }
    sky_.draw(*sky, view, toSun, sunColor, textures);
    phases_.lap(FramePhase::SkyAndClears);
}

// Fills two lists in step: index i in localSpheres_ and in localLights_ is the same light.
// setLocalLightsFor() chooses by sphere and reads the light by that index, so an entry must go
// into both or neither.
void GlSceneDrawer::gatherLocalLights(Host& host, const CameraView& view) {
    localLights_.clear();
    localSpheres_.clear();
    if (const Lights* lights = host.findService<Lights>()) {
        const Frustum frustum(view.viewProjection);
        for (const Light* light : lights->enabled()) {
            if (light->type() == LightType::Directional || light->intensity() <= 0) continue;
            const Vec3 p = light->transform().position();
            // The shader gives no light at or beyond the range, so a light whose sphere misses the
            // view cannot brighten anything this camera shows.
            if (!frustum.intersectsSphere(p, light->range())) continue;
            LocalLight l;
            const Vec3 c = rgb(light->color(), light->intensity()), f = light->transform().forward();
            l.position = Vec4(p, light->range());
            l.color = c;
            // A spot of 60 degrees stores cos(30) = 0.866, and the shader fades its edge between
            // 0.866 and 0.893. No cosine is below -1, so -2 makes the shader skip the cone test
            // for a point light.
            l.spot = Vec4(f, light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * 3.14159265f / 180.0f)
                                                               : -2.0f);
            localLights_.push_back(l);
            localSpheres_.push_back({p, light->range()});
        }
    }
    // The -1 matches no list of indices, not even an empty one, so the first lit draw uploads its
    // count even if that is 0. This is needed because the variant may still hold the lights of an
    // earlier camera.
    uploadedLights_.assign(1, -1); // nothing uploaded for this camera yet
}

// Comparing with the last upload works because uniforms stay in their program between draws, even
// when another program is used in between.
void GlSceneDrawer::setLocalLightsFor(const Bounds& bounds) {
    const std::vector<int> chosen =
        localSpheres_.empty() ? std::vector<int>{} : lightsReaching(bounds, localSpheres_, maxLocalLights);
    if (chosen == uploadedLights_) return;
    uploadedLights_ = chosen;
    const int count = static_cast<int>(chosen.size());
    gl_.Uniform1i(u_.localCount, count);
    if (count == 0) return;
    // Tightly packed for the array uniforms: light 2 starts at float 8 in positions and spots and
    // at float 6 in colors. maxLocalLights has to equal the array size written in the shader.
    float positions[maxLocalLights * 4] = {}, colors[maxLocalLights * 3] = {}, spots[maxLocalLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const LocalLight& l = localLights_[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])];
        for (int k = 0; k < 4; ++k) {
            positions[i * 4 + k] = l.position[k];
            spots[i * 4 + k] = l.spot[k];
        }
        for (int k = 0; k < 3; ++k)
            colors[i * 3 + k] = l.color[k];
    }
    gl_.Uniform4fv(u_.localPosition, count, positions);
    gl_.Uniform3fv(u_.localColor, count, colors);
    gl_.Uniform4fv(u_.localSpot, count, spots);
}

// Has to follow the shadow pass, whose matrix it reads, and the binding of the chosen variant,
// which receives the values. Without a sun both light vectors stay zero and only ambient and local
// lights remain.
void GlSceneDrawer::setFrameUniforms(Host& host, const CameraView& view) {
    const RenderSettings& settings = host.service<RenderSettings>();
    Vec3 toLight{0, 0, 0};
    Vec3 lightColor{0, 0, 0};
    if (const Lights* lights = host.findService<Lights>())
        if (const Light* sun = lights->sun()) {
            // A directional light shines along its forward.
            toLight = -sun->transform().forward();
            lightColor = rgb(sun->color(), sun->intensity());
        }
    gl_.UniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    gl_.UniformMatrix4fv(u_.view, 1, GL_FALSE, glm::value_ptr(view.view));
    gl_.Uniform3f(u_.toLight, toLight.x, toLight.y, toLight.z);
    gl_.Uniform3f(u_.lightColor, lightColor.x, lightColor.y, lightColor.z);
    const Vec3 ambient = rgb(settings.ambientLight(), settings.ambientIntensity());
    gl_.Uniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
    const Vec3 fog = rgb(settings.fogColor());
    gl_.Uniform3f(u_.fogColor, fog.x, fog.y, fog.z);
    // x is density, y start and z end. In linear mode with start 10 and end 50, a surface 20 away
    // keeps (50 - 20) / 40 = 0.75 of its colour.
    gl_.Uniform3f(u_.fogParams, settings.fogDensity(), settings.fogStartDistance(), settings.fogEndDistance());
    // The two samplers differ in type, and GL refuses to draw when such samplers share a texture
    // unit, so each gets its own.
    gl_.Uniform1i(u_.mainTexture, 0);
    gl_.Uniform1i(u_.shadowMap, 1);
    gl_.UniformMatrix4fv(u_.worldToShadow, 1, GL_FALSE, glm::value_ptr(shadow_.worldToShadow()));
    const float texel = 1.0f / static_cast<float>(shadow_.size());
    gl_.Uniform2f(u_.shadowTexel, texel, texel);
    gatherLocalLights(host, view);
}

void GlSceneDrawer::setQuality(const RenderQuality& quality) {
    // Kept because drawCamera() also picks the number of shadow taps from the shadow size.
    quality_ = quality;
    shadow_.setSize(quality.shadowSize);
}

// Sorts the snapshot into the three lists, then draws them. The paths that return early still
// switch the scissor off, so a clip does not leak into later drawing. The culled count covers
// items outside the view volume, not those skipped for lying outside the clip.
SceneDrawStats GlSceneDrawer::drawCamera(Host& host, const Camera& camera, const CameraView& view,
                                         GlTextureCache& textures) {
    SceneDrawStats stats;
    clear(host, camera, view);
    applyClip();
    opaque_.clear();
    seeThrough_.clear();
    casters_.clear();
    const Frustum frustum(view.viewProjection);
    for (const FrameItem& item : frame_) {
        if (!view.seesLayer(item.layer)) continue;
        // Opaque things cast shadows even from outside the view (a tree behind the camera).
        const auto& materials = item.renderer->sharedMaterials();
        if (item.caster) casters_.push_back({item.mesh, item.meshVersion, item.model, item.bounds});
        if (!frustum.intersects(item.bounds)) {
            ++stats.culled;
            continue;
        }
        // Drawing a part of the picture again, what lies wholly outside it is left out.
        if (clipped_ && !SceneChanges::screenRect(item.bounds, view).overlaps(clip_)) continue;
        // Measured to the centre of the bounds and shared by every slot of the renderer. The equal
        // distances are what let the stable sorts below keep slot order.
        const float distance = glm::length(item.bounds.center - view.position);
        // Every slot draws the mesh with its material, in slot order (an outline or a glow
        // over the body).
        for (const MaterialPtr& m : materials) {
            if (!m) continue;
            (isSeeThrough(*m) ? seeThrough_ : opaque_).push_back({&item, m.get(), distance});
        }
    }
    // With no surface to draw, the shadow pass is skipped too, even if casters were found, since
    // nothing would receive the shadows.
    if ((opaque_.empty() && seeThrough_.empty()) || !program_->use()) {
        drawSky(host, camera, view, textures);
        gl_.Disable(GL_SCISSOR_TEST);
        return stats;
    }

    const Lights* lights = host.findService<Lights>();
    const Light* sun = lights ? lights->sun() : nullptr;
    // The shadow map is rendered only when it can matter: a sun that shines, a perspective view, a
    // usable map and at least one caster. Otherwise the variant with 0 taps is chosen, which does
    // not sample the map.
    const bool shadowed = sun && sun->intensity() > 0 && !view.orthographic && shadow_.ok() && !casters_.empty();
    if (shadowed) {
        stats.shadowDraws = shadow_.render(casters_, sun->transform().forward(), view, framebuffer_);
        program_->use();
    }
    phases_.lap(FramePhase::Shadow);
    gl_.Viewport(view.x, view.y, view.width, view.height);
    // The shadow pass drew unclipped; the camera draws only where the picture is to change.
    applyClip();
    // The shader variant for this camera: its shadow taps and the scene's fog.
    const RenderSettings& settings = host.service<RenderSettings>();
    // These numbers are the FOG_MODE values tested in the fragment shader; a mode that is neither
    // linear nor exponential falls to 3, the squared one.
    int fogMode = 0;
    if (settings.fog())
        fogMode = settings.fogMode() == FogMode::Linear ? 1 : settings.fogMode() == FogMode::Exponential ? 2 : 3;
    // Maps of the default size or larger get four taps, smaller ones a single tap.
    useVariant(shadowed ? (quality_.shadowSize >= GlShadowMap::defaultSize ? 4 : 1) : 0, fogMode);
    if (!program_->use()) {
        gl_.Disable(GL_SCISSOR_TEST);
        return stats;
    }
    setFrameUniforms(host, view);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, shadow_.depthTexture());
    // With no sampler object on unit 1, the shadow texture's own filter and comparison settings
    // apply.
    gl_.BindSampler(1, 0);
    // Unit 0 has to be the active one from here on, because drawItem() binds its texture to
    // whichever unit is active.
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindSampler(0, textures.surfaceSampler());
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);

    // Nearest first: whatever lies behind fails the depth test before it is shaded, which is what
    // a software rasteriser spends its time on (each draw sets its own uniforms anyway). Stable,
    // so a renderer's slots keep their order over its body.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Blending may still be on from an earlier camera's see-through pass, and depth must be
    // written for the sky and the see-through items to be tested against.
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    for (const Item& item : opaque_)
        drawItem(item, textures);
    phases_.lap(FramePhase::Opaque);

    drawSky(host, camera, view, textures);
    if (!seeThrough_.empty()) {
        // The sky was drawn in between, so the program, depth, culling and sampler state is set
        // again rather than assumed.
        program_->use();
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.Enable(GL_CULL_FACE);
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindSampler(0, textures.surfaceSampler());
        // Farthest first, since blending needs what lies behind to be in the picture already.
        std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });
        gl_.Enable(GL_BLEND);
        // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is tested but not written, so one see-through surface does not block another that
        // crosses it.
        gl_.DepthMask(GL_FALSE);
        for (const Item& item : seeThrough_)
            drawItem(item, textures);
        phases_.lap(FramePhase::Transparent);
    }
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_SCISSOR_TEST);
    stats.draws = static_cast<int>(opaque_.size() + seeThrough_.size());
    // Counted per queued slot: a mesh of 300 indices with two materials adds 200 triangles.
    for (const Item& item : opaque_)
        stats.triangles += item.item->mesh->indexCount / 3;
    for (const Item& item : seeThrough_)
        stats.triangles += item.item->mesh->indexCount / 3;
    return stats;
}

void GlSceneDrawer::drawItem(const Item& item, GlTextureCache& textures) {
    const Material& m = *item.material;
    const Mat4& model = item.item->model;
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    // A model flattened to no volume, such as scale (1, 1, 0), has no inverse to build the normal
    // matrix from, so it is not drawn.
    if (std::abs(det) < 1e-12f) return;
    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), while the model matrix would tilt it to (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Our front faces wind clockwise on screen; a mirroring scale turns them around.
    gl_.FrontFace(det > 0 ? GL_CW : GL_CCW);
    gl_.UniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
    gl_.UniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    gl_.Uniform4f(u_.uvTransform, scale.x, scale.y, offset.x, offset.y);
    const Color c = m.color();
    gl_.Uniform4f(u_.color, c.r, c.g, c.b, c.a);
    const Vec3 e = emissionOf(m);
    gl_.Uniform3f(u_.emission, e.x, e.y, e.z);
    const bool lit = item.item->mesh->hasNormals && !contains(m.shaderName(), "Unlit");
    gl_.Uniform1i(u_.lit, lit ? 1 : 0);
    // Skipped for unlit draws, which ignore the lights. The record of the last upload stays true,
    // so the next lit draw can still reuse it.
    if (lit) setLocalLightsFor(item.item->bounds);
    gl_.BindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture()));
    gl_.BindVertexArray(item.item->mesh->vertexArray);
    // The null pointer is a byte offset of 0 into the index buffer that the mesh's vertex array
    // holds.
    gl_.DrawElements(GL_TRIANGLES, item.item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
