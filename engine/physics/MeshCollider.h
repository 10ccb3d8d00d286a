// A triangle-mesh collider for level geometry. Meshes are static: they work on objects
// without a body and on kinematic bodies; a dynamic body ignores them (with a warning).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

struct MeshColliderDesc {
    CollisionMeshPtr mesh;
    bool isTrigger = false;
    PhysicsMaterial material{};
};

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(const MeshColliderDesc& desc);

    const CollisionMeshPtr& mesh() const { return mesh_; }
    void setMesh(CollisionMeshPtr mesh);

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;
    bool isConcave() const override { return true; }

private:
    CollisionMeshPtr mesh_;
};

} // namespace engine
