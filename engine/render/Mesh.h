// Triangle geometry: positions, normals, texture coordinates and indices, with its bounds.
// Front faces wind clockwise seen from outside in our left-handed world (x right, y up, z
// forward): for a triangle (a, b, c), cross(b - a, c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    // Three per triangle.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Replacing the positions drops indices, normals and uvs that no longer fit, and
    // recomputes the bounds.
    void setVertices(std::vector<Vec3> positions);
    // Normals and uvs must have one entry per vertex (or none); indices must come in threes
    // and name existing vertices. A list that does not fit is refused with a logged error and
    // the mesh keeps what it had. Each returns whether the list was taken.
    bool setNormals(std::vector<Vec3> normals);
    bool setUvs(std::vector<Vec2> uvs);
    bool setIndices(std::vector<std::uint32_t> indices);

    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    std::uint64_t version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine
