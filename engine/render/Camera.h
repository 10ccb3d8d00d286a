// A view into the scene: projection, viewport on the screen, draw order and clearing, and the
// conversions between world points, viewport fractions and screen pixels (origin bottom-left).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class Host;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    static constexpr std::string_view mainCameraTag = "MainCamera";

    // The first enabled camera, in creation order, on an active object tagged "MainCamera";
    // null when there is none.
    static Camera* main(Host& host);
    // The camera the renderer is drawing at this moment; null outside drawing (and headless).
    static Camera* current(Host& host);
    // Enabled cameras in drawing order: lower depth first, equal depths in the order they were enabled.
    static std::vector<Camera*> allCameras(Host& host);

    // Vertical field of view in degrees, kept within (0, 179].
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // The least horizontal field of view, in degrees (0, the default, sets none): in a viewport
    // too narrow for it the vertical view opens up, so what is framed for a wide window stays in
    // a tall one. Every conversion and the projection use the view as widened.
    float minHorizontalFieldOfView() const { return minHorizontalFov_; }
    void setMinHorizontalFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void setNearClipPlane(float distance);
    void setFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    // Half the height of the view in world units, for an orthographic camera.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight) {
        orthographicSize_ = halfHeight > 1e-6f ? halfHeight : 1e-6f;
    }

    // Where the camera draws, in fractions of the screen (0, 0, 1, 1 is the whole screen).
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& viewport) { rect_ = viewport; }
    // The viewport in pixels, clipped to the screen.
    Rect pixelRect() const;
    float aspect() const;

    // Cameras with a higher depth draw later, on top.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // Layers the camera draws, one bit per layer.
    unsigned cullingMask() const { return cullingMask_; }
    void setCullingMask(unsigned mask) { cullingMask_ = mask; }

    // x, y in viewport fractions (0..1 across the viewport), z the distance along the view
    // direction: negative for points behind the camera.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    // x, y in screen pixels from the bottom-left corner, z as above.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The world point at viewport (x, y) and distance z along the view direction.
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    // Rays start on the near plane and run away from the camera through the point.
    Ray viewportPointToRay(const Vec3& viewport) const;
    Ray screenPointToRay(const Vec3& screen) const;

    // For the renderer: view (camera looks along +z of its transform) and projection into
    // clip space with the usual -1..1 depth range.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct ViewFrame {
        Vec3 position;
        Quat rotation;
        Rect pixels;
        float halfHeight; // at distance 1 for a perspective camera, in world units for an orthographic one
        float aspect;
    };
    ViewFrame viewFrame() const;
    // Half the view's height at distance 1 for a perspective camera of this aspect.
    float tanHalfHeight(float aspect) const;

    float fieldOfView_ = 60.0f;
    float tanHalfFov_ = 0.57735027f; // tan(30 degrees); kept with the field of view, conversions are hot
    float minHorizontalFov_ = 0;
    float tanHalfMinHorizontal_ = 0;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    unsigned cullingMask_ = 0xffffffffu;
};

} // namespace engine
