#include "engine/desktop/GlSceneDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

const char* vertexShader = R"(#version 330 core
in vec3 position;
in vec3 normal;
in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 view;
uniform mat3 normalMatrix;
uniform vec4 uvTransform;
out vec3 worldNormal;
out vec2 surfaceUv;
out float eyeDistance;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    worldNormal = normalMatrix * normal;
    surfaceUv = uv * uvTransform.xy + uvTransform.zw;
    eyeDistance = length((view * world).xyz);
}
)";

const char* fragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec2 surfaceUv;
in float eyeDistance;
uniform sampler2D mainTexture;
uniform vec4 color;
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 emission;
uniform int lit;
uniform int fogMode;
uniform vec3 fogColor;
uniform vec3 fogParams;
out vec4 outColor;
void main() {
    vec4 base = color * texture(mainTexture, vec2(surfaceUv.x, 1.0 - surfaceUv.y));
    vec3 rgb = base.rgb;
    float n = length(worldNormal);
    if (lit == 1 && n > 0.0001) {
        float facing = max(dot(worldNormal / n, toLight), 0.0);
        rgb = base.rgb * (ambient + lightColor * facing);
    }
    rgb += emission;
    if (fogMode > 0) {
        float seen;
        if (fogMode == 1) {
            seen = (fogParams.z - eyeDistance) / max(fogParams.z - fogParams.y, 0.0001);
        } else if (fogMode == 2) {
            seen = exp(-fogParams.x * eyeDistance);
        } else {
            float k = fogParams.x * eyeDistance;
            seen = exp(-k * k);
        }
        rgb = mix(fogColor, rgb, clamp(seen, 0.0, 1.0));
    }
    outColor = vec4(rgb, base.a);
}
)";

Vec3 rgb(const Color& c, float scale = 1) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

GlSceneDrawer::GlSceneDrawer(const GlApi& gl)
    : gl_(gl), program_(gl, "surface", vertexShader, fragmentShader,
                        {{GlMeshCache::positionSlot, "position"},
                         {GlMeshCache::normalSlot, "normal"},
                         {GlMeshCache::uvSlot, "uv"}}) {
    u_ = {
        program_.uniform("model"),        program_.uniform("viewProjection"), program_.uniform("view"),
        program_.uniform("normalMatrix"), program_.uniform("uvTransform"),    program_.uniform("mainTexture"),
        program_.uniform("color"),        program_.uniform("toLight"),        program_.uniform("lightColor"),
        program_.uniform("ambient"),      program_.uniform("emission"),       program_.uniform("lit"),
        program_.uniform("fogMode"),      program_.uniform("fogColor"),       program_.uniform("fogParams")};
}

bool GlSceneDrawer::isSeeThrough(const Material& m) {
    return m.color().a < 0.999f || contains(m.shaderName(), "Transparent") ||
           m.isKeywordEnabled("_ALPHABLEND_ON");
}

void GlSceneDrawer::clear(Host& host, const Camera& camera, const CameraView& view) {
    const CameraClearFlags flags = camera.clearFlags();
    if (flags == CameraClearFlags::Nothing) return;
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(view.x, view.y, view.width, view.height);
    gl_.DepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (flags != CameraClearFlags::Depth) {
        Color c = camera.backgroundColor();
        if (flags == CameraClearFlags::Skybox) {
            const MaterialPtr& sky = host.service<RenderSettings>().skybox();
            if (sky) c = sky->hasProperty("_Tint") ? sky->getColor("_Tint") : sky->color();
        }
        gl_.ClearColor(c.r, c.g, c.b, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    gl_.Clear(mask);
    gl_.Disable(GL_SCISSOR_TEST);
}

void GlSceneDrawer::setFrameUniforms(Host& host, const CameraView& view) {
    const RenderSettings& settings = host.service<RenderSettings>();
    Vec3 toLight{0, 0, 0};
    Vec3 lightColor{0, 0, 0};
    for (const Light* light : host.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->type() != LightType::Directional) continue;
        // A directional light shines along its forward.
        toLight = -light->transform().forward();
        lightColor = rgb(light->color(), light->intensity());
        break;
    }
    gl_.UniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    gl_.UniformMatrix4fv(u_.view, 1, GL_FALSE, glm::value_ptr(view.view));
    gl_.Uniform3f(u_.toLight, toLight.x, toLight.y, toLight.z);
    gl_.Uniform3f(u_.lightColor, lightColor.x, lightColor.y, lightColor.z);
    const Vec3 ambient = rgb(settings.ambientLight(), settings.ambientIntensity());
    gl_.Uniform3f(u_.ambient, ambient.x, ambient.y, ambient.z);
    int fogMode = 0;
    if (settings.fog())
        fogMode = settings.fogMode() == FogMode::Linear        ? 1
                  : settings.fogMode() == FogMode::Exponential ? 2
                                                               : 3;
    gl_.Uniform1i(u_.fogMode, fogMode);
    const Vec3 fog = rgb(settings.fogColor());
    gl_.Uniform3f(u_.fogColor, fog.x, fog.y, fog.z);
    gl_.Uniform3f(u_.fogParams, settings.fogDensity(), settings.fogStartDistance(),
                  settings.fogEndDistance());
    gl_.Uniform1i(u_.mainTexture, 0);
}

int GlSceneDrawer::drawMeshes(Host& host, const CameraView& view, GlTextureCache& textures,
                              GlMeshCache& meshes) {
    opaque_.clear();
    seeThrough_.clear();
    for (const MeshRenderer* r : host.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !view.seesLayer(r->object().layer()) || !r->sharedMaterial())
            continue;
        const MeshFilter* filter = r->meshFilter();
        const GlMesh* mesh = filter ? meshes.get(filter->mesh()) : nullptr;
        if (!mesh) continue;
        const float distance = glm::length(r->bounds().center - view.position);
        (isSeeThrough(*r->sharedMaterial()) ? seeThrough_ : opaque_).push_back({r, mesh, distance});
    }
    if (opaque_.empty() && seeThrough_.empty()) return 0;
    if (!program_.use()) return 0;
    gl_.Viewport(view.x, view.y, view.width, view.height);
    setFrameUniforms(host, view);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindSampler(0, textures.surfaceSampler());
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);

    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    for (const Item& item : opaque_)
        drawItem(item, textures);

    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    for (const Item& item : seeThrough_)
        drawItem(item, textures);
    gl_.DepthMask(GL_TRUE);
    gl_.BindVertexArray(0);
    return static_cast<int>(opaque_.size() + seeThrough_.size());
}

void GlSceneDrawer::drawItem(const Item& item, GlTextureCache& textures) {
    const Material& m = *item.renderer->sharedMaterial();
    const Mat4 model = item.renderer->transform().localToWorldMatrix();
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) return;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Our front faces wind clockwise on screen; a mirroring scale turns them around.
    gl_.FrontFace(det > 0 ? GL_CW : GL_CCW);
    gl_.UniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
    gl_.UniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    gl_.Uniform4f(u_.uvTransform, scale.x, scale.y, offset.x, offset.y);
    const Color c = m.color();
    gl_.Uniform4f(u_.color, c.r, c.g, c.b, c.a);
    const Color e = m.isKeywordEnabled("_EMISSION") ? m.getColor("_EmissionColor") : Color::clear();
    gl_.Uniform3f(u_.emission, e.r, e.g, e.b);
    gl_.Uniform1i(u_.lit, item.mesh->hasNormals && !contains(m.shaderName(), "Unlit") ? 1 : 0);
    gl_.BindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture()));
    gl_.BindVertexArray(item.mesh->vertexArray);
    gl_.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
