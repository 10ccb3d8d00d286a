/*
 * Takes a snapshot of a camera for drawing, copying its matrices, axes and flags so that later
 * changes to the camera do not alter it.
 */
#include "engine/desktop/CameraView.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

CameraView CameraView::of(const Camera& camera) {
    CameraView v;
    const Rect px = camera.pixelRect();
    // Whole pixels, rounded at both edges so cameras that tile the screen leave no seam.
    v.x = static_cast<int>(std::lround(px.x));
    v.y = static_cast<int>(std::lround(px.y));
    // The width comes from the rounded edges: splitting 101 pixels at 50.5 gives widths 51 and 50.
    // It is at least 1 even for an empty rectangle.
    v.width = std::max(1, static_cast<int>(std::lround(px.xMax())) - v.x);
    v.height = std::max(1, static_cast<int>(std::lround(px.yMax())) - v.y);
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.cullingMask = camera.cullingMask();
    v.orthographic = camera.orthographic();
    return v;
}

} // namespace engine
