// An axis-aligned box: a mesh's extent in its own space or a renderer's in the world.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    // Half the size along each axis.
    Vec3 extents{0, 0, 0};

    static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }

    // The world box around this box carried through `m`: the centre moves with the matrix, each
    // half-size is the sum of the absolute projections of the local half-sizes.
    Bounds transformed(const Mat4& m) const {
        Bounds out{Vec3(m * Vec4(center, 1.0f)), {0, 0, 0}};
        for (int axis = 0; axis < 3; ++axis)
            for (int col = 0; col < 3; ++col)
                out.extents[axis] += (m[col][axis] < 0 ? -m[col][axis] : m[col][axis]) * extents[col];
        return out;
    }
};

} // namespace engine
