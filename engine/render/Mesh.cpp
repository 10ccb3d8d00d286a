/*
 * Checks and stores triangle geometry so that indices refer to existing vertices, and normals and
 * uvs are either empty or match the vertex count. The other setters check against the current
 * vertices, so positions go in first. Accepted changes raise version_; recalculateBounds alone
 * does not.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::setVertices(std::vector<Vec3> positions) {
    vertices_ = std::move(positions);
    // Only the counts are compared: with an equal count the old normals stay, even if the
    // positions moved, until they are set or recalculated.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    // One index out of range drops the whole list: going from 4 vertices to 3 clears {0, 1, 2, 0,
    // 2, 3} because of the 3.
    if (std::any_of(indices_.begin(), indices_.end(), [n](std::uint32_t i) { return i >= n; }))
        indices_.clear();
    recalculateBounds();
    ++version_;
}

bool Mesh::setNormals(std::vector<Vec3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::error("Mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(vertices_.size()) + " vertices, ignored");
        return false;
    }
    normals_ = std::move(normals);
    ++version_;
    return true;
}

bool Mesh::setUvs(std::vector<Vec2> uvs) {
    if (!uvs.empty() && uvs.size() != vertices_.size()) {
        Log::error("Mesh '" + name + "': " + std::to_string(uvs.size()) + " uvs for " +
                   std::to_string(vertices_.size()) + " vertices, ignored");
        return false;
    }
    uvs_ = std::move(uvs);
    ++version_;
    return true;
}

bool Mesh::setIndices(std::vector<std::uint32_t> indices) {
    // An empty list passes, as 0 % 3 is 0, and leaves the mesh without triangles.
    if (indices.size() % 3 != 0) {
        Log::error("Mesh '" + name + "': " + std::to_string(indices.size()) +
                   " indices do not make whole triangles, ignored");
        return false;
    }
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    if (auto bad = std::find_if(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; });
        bad != indices.end()) {
        Log::error("Mesh '" + name + "': index " + std::to_string(*bad) + " past the " + std::to_string(n) +
                   " vertices, ignored");
        return false;
    }
    indices_ = std::move(indices);
    ++version_;
    return true;
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sum(vertices_.size(), Vec3{0, 0, 0});
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // The cross product's length is twice the area, which gives the weighting for free.
        const Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (Vec3& n : sum) {
        const float len = glm::length(n);
        // A vertex in no triangle, or whose normals cancel out, has a sum of about zero length;
        // dividing 0 by 0 would give NaN, so it gets the up direction.
        n = len > 1e-20f ? n / len : Vec3{0, 1, 0};
    }
    normals_ = std::move(sum);
    ++version_;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    Vec3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

} // namespace engine
