// The six planes of a camera's view volume, taken from its view-projection matrix (clip depth
// -1..1), and the box test the renderer culls with. A box is kept when any part of it may be
// inside: the test can keep a box just outside a corner, never drop one that is seen.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    bool intersects(const Bounds& box) const;
    bool intersectsSphere(const Vec3& centre, float radius) const;

private:
    // (normal, distance): a point p is inside when dot(normal, p) + distance >= 0.
    std::array<Vec4, 6> planes_{};
};

} // namespace engine
