/*
 * Converts points between the world, the viewport (0 to 1 across the camera's rectangle) and
 * screen pixels, and builds the view and projection matrices. Conversions start from pixelRect()
 * and the transform, read afresh on each call, so they follow window and camera changes at once.
 * In camera space +z points forward, and the z of a converted point is its depth in world units.
 * Enabled cameras register with the Cameras service, which answers current() and allCameras().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/Cameras.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Keeps the perspective divide finite for points in the camera's own plane.
float safeDepth(float z) {
    constexpr float tiny = 1e-7f;
    if (std::abs(z) >= tiny) return z;
    // Keeps the sign, so points just behind the camera stay mirrored like others behind it;
    // exactly 0 counts as in front.
    return z < 0 ? -tiny : tiny;
}
} // namespace

// Takes the first enabled camera on the tagged objects, in the order they are found; null when
// there is none.
Camera* Camera::main(Host& host) {
    for (Object* o : host.findObjectsWithTag(mainCameraTag))
        for (Camera* c : o->getComponents<Camera>())
            // Enabled rather than awoken: a behaviour created earlier in the same scene build
            // finds the scene's camera from its awake.
            if (c->enabled()) return c;
    return nullptr;
}

Camera* Camera::current(Host& host) {
    auto* cameras = host.findService<Cameras>();
    return cameras ? cameras->current() : nullptr;
}

std::vector<Camera*> Camera::allCameras(Host& host) {
    auto* cameras = host.findService<Cameras>();
    return cameras ? cameras->inDrawOrder() : std::vector<Camera*>{};
}

void Camera::setFieldOfView(float degrees) {
    // Stopping short of 180 degrees keeps the tangent finite. It is stored because the conversions
    // need it on each call.
    fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f);
    tanHalfFov_ = std::tan(fieldOfView_ * 0.5f * math::deg2Rad);
}
void Camera::setMinHorizontalFieldOfView(float degrees) {
    minHorizontalFov_ = std::clamp(degrees, 0.0f, 179.0f);
    tanHalfMinHorizontal_ = std::tan(minHorizontalFov_ * 0.5f * math::deg2Rad);
}

// Half the view height at depth 1. Half the width is this times the aspect, so a wanted width is
// divided by it. With both angles at 60 degrees (tangent 0.577) and an aspect of 0.5, the width
// needs 1.155, which wins. A minimum of 0 leaves the vertical angle in charge.
float Camera::tanHalfHeight(float aspect) const {
    return std::max(tanHalfFov_, tanHalfMinHorizontal_ / aspect);
}

void Camera::setNearClipPlane(float distance) {
    near_ = std::max(distance, 1e-4f);
}
void Camera::setFarClipPlane(float distance) {
    // Held against the near plane as it stands at this call, so set the near plane first.
    far_ = std::max(distance, near_ + 1e-4f);
}

Rect Camera::pixelRect() const {
    const Screen& screen = host().service<Screen>();
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());
    // Clamps the edges, not the size: edges at 0.5 and 1.5 on a 1920 pixel wide screen give x 960
    // and width 960.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.y, 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    // A collapsed viewport still yields finite conversions.
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1e-3f), std::max((y1 - y0) * h, 1e-3f)};
}

float Camera::aspect() const {
    Rect px = pixelRect();
    return px.width / px.height;
}

Camera::ViewFrame Camera::viewFrame() const {
    const Transform& t = transform();
    Rect px = pixelRect();
    const float aspect = px.width / px.height;
    // World units for an orthographic camera, but the half height at depth 1 for a perspective
    // one, which callers must still scale by depth.
    const float halfHeight = orthographic_ ? orthographicSize_ : tanHalfHeight(aspect);
    return {t.position(), t.rotation(), px, halfHeight, aspect};
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const ViewFrame f = viewFrame();
    // The conjugate of a unit quaternion is its inverse, so this turns a world offset into camera
    // space.
    const Vec3 c = glm::conjugate(f.rotation) * (world - f.position);
    const float scale = orthographic_ ? 1.0f : safeDepth(c.z);
    return {0.5f + 0.5f * c.x / (scale * f.halfHeight * f.aspect), 0.5f + 0.5f * c.y / (scale * f.halfHeight),
            c.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    // The hot path for HUD markers and the radar, written out: pixels per unit of view
    // height come from the viewport's pixel height alone, so one division serves x and y.
    const Rect px = pixelRect();
    const Transform& t = transform();
    const Vec3 c = glm::conjugate(t.rotation()) * (world - t.position());
    const float halfHeight = orthographic_ ? orthographicSize_ : tanHalfHeight(px.width / px.height) * safeDepth(c.z);
    // With a height of 1080, a half-angle tangent of 0.577 and depth 10, the half height is 5.77
    // units, so k is about 93.5 pixels per unit. The same k serves x because the aspect cancels
    // out.
    const float k = 0.5f * px.height / halfHeight;
    return {px.x + 0.5f * px.width + k * c.x, px.y + 0.5f * px.height + k * c.y, c.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    const ViewFrame f = viewFrame();
    // Multiplies where the opposite conversion divides, so depth needs no guard: at z 0 a
    // perspective camera returns its own position.
    const float scale = orthographic_ ? 1.0f : v.z;
    const Vec3 c{(v.x - 0.5f) * 2.0f * f.halfHeight * f.aspect * scale,
                 (v.y - 0.5f) * 2.0f * f.halfHeight * scale, v.z};
    return f.position + f.rotation * c;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
    Rect px = pixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
    Rect px = pixelRect();
    return {(s.x - px.x) / px.width, (s.y - px.y) / px.height, s.z};
}

Ray Camera::viewportPointToRay(const Vec3& v) const {
    const ViewFrame f = viewFrame();
    const float sx = (v.x - 0.5f) * 2.0f * f.halfHeight * f.aspect;
    const float sy = (v.y - 0.5f) * 2.0f * f.halfHeight;
    // Orthographic rays all run along the camera's forward axis and differ only in their origin.
    if (orthographic_) return {f.position + f.rotation * Vec3{sx, sy, near_}, f.rotation * Vec3{0, 0, 1}};
    const Vec3 c{sx, sy, 1.0f};
    // c has depth 1, so c * near_ lies on the near plane; only the direction is normalised.
    return {f.position + f.rotation * (c * near_), glm::normalize(f.rotation * c)};
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, as in the point conversions, so an object's scale
    // does not affect the view.
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // OpenGL-style eye space looks down -z; ours looks down +z.
    return glm::scale(Mat4(1.0f), Vec3{1, 1, -1}) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        const float h = orthographicSize_;
        return glm::ortho(-h * a, h * a, -h, h, near_, far_);
    }
    // glm wants the full vertical angle, so the half tangent is turned back into an angle and
    // doubled; this keeps the minimum horizontal view in force.
    return glm::perspective(2.0f * std::atan(tanHalfHeight(a)), a, near_, far_);
}

void Camera::onEnable() {
    host().service<Cameras>().add(*this);
}

void Camera::onDisable() {
    // The service may be absent by now, and then there is no list to leave.
    if (auto* cameras = host().findService<Cameras>()) cameras->remove(*this);
}

} // namespace engine
