// Triangles for mesh colliders: positions and three indices per triangle, checked once and
// shared by every collider that uses them (the search tree over the triangles is built once).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class CollisionMesh {
public:
    // Indices that do not come in threes, name a missing vertex, or positions that are not
    // finite make an empty mesh (logged with `name`); an empty mesh collides with nothing.
    CollisionMesh(std::string name, std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

    // Physics internals: the unscaled triangle shape, built on first use; nullptr when empty.
    btBvhTriangleMeshShape* shape() const;

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

} // namespace engine
