#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (GLM stores columns): each plane is row 3 plus or minus row 0, 1, 2.
    auto row = [&m](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 w = row(3);
    planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
}

bool Frustum::intersects(const Bounds& box) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // The box's reach towards the plane's inside: its centre's distance plus its projected radius.
        const float reach = std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y + std::abs(n.z) * box.extents.z;
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::intersectsSphere(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), centre) + p.w + radius < 0) return false;
    return true;
}

} // namespace engine
