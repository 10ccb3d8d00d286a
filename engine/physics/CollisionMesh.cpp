/*
 * Holds triangles that are checked once at construction and turned into a Bullet shape on first
 * use. Data that fails the check is dropped, so shape can rely on whole triangles and valid
 * indices. The Bullet objects point into the mesh's own vectors, which must therefore stay
 * unchanged once the shape exists.
 */
#include "engine/physics/CollisionMesh.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns a description of the first fault found, or an empty string when there is none.
std::string checkTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0)
        return std::to_string(indices.size()) + " indices do not make whole triangles";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return "index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || !std::isfinite(vertices[i].z))
            return "vertex " + std::to_string(i) + " is not a finite position";
    return {};
}

} // namespace

CollisionMesh::CollisionMesh(std::string name, std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)) {
    if (std::string fault = checkTriangles(vertices, indices); !fault.empty()) {
        Log::error("collision mesh \"" + name_ + "\" is empty: " + fault);
        return;
    }
    // Moved in only after the check passes, so a faulty mesh keeps its name but has no triangles.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

CollisionMesh::~CollisionMesh() = default;

btBvhTriangleMeshShape* CollisionMesh::shape() const {
    if (indices_.empty()) return nullptr;
    if (!shape_) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(triangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
        // Strides are in bytes: three 4-byte indices make 12 per triangle.
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(vertices_.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        triangles_ = std::make_unique<btTriangleIndexVertexArray>();
        triangles_->addIndexedMesh(part, PHY_INTEGER);
        // The shape keeps a pointer to triangles_, which must outlive it. Members are destroyed in
        // reverse order of declaration, so shape_ goes first.
        shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    }
    return shape_.get();
}

} // namespace engine
