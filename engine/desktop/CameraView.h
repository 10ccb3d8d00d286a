// What the renderer needs of a camera for one frame: its viewport in whole pixels, its view and
// projection in GL's conventions, and its place and axes for facing billboards and fog.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

struct CameraView {
    int x = 0, y = 0, width = 1, height = 1;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    unsigned cullingMask = 0xffffffffu;
    bool orthographic = false;

    static CameraView of(const Camera& camera);
    bool seesLayer(int layer) const { return (cullingMask >> layer) & 1u; }
};

} // namespace engine
