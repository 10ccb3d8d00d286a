#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const {
    return getComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = meshFilter();
    if (!filter || !filter->mesh() || filter->mesh()->vertexCount() == 0) return Renderer::bounds();
    const Bounds local = filter->mesh()->bounds();
    const Mat4 m = transform().localToWorldMatrix();
    // The world box around a transformed box: centre moves with the matrix, each half-size
    // is the sum of the absolute projections of the local half-sizes.
    const Vec3 centre = Vec3(m * Vec4(local.center, 1.0f));
    Vec3 extents{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col)
            extents[axis] += std::abs(m[col][axis]) * local.extents[col];
    return {centre, extents};
}

} // namespace engine
