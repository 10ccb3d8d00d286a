/*
 * Builds a collision shape for a collider from a shared triangle mesh. The heavy triangle data
 * exists once in the CollisionMesh, and createShape wraps it in a light shape that carries this
 * collider's scale.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// Each collider gets its own (scaled) shape over the shared triangles, and keeps them alive.
struct MeshShape final : btScaledBvhTriangleMeshShape {
    // The base is initialised before the member, so m is read before it is moved from. Scale
    // components below 0.0001 are raised to it: (2, 0, 1) becomes (2, 0.0001, 1).
    MeshShape(CollisionMeshPtr m, const Vec3& scale)
        : btScaledBvhTriangleMeshShape(m->shape(), bullet::toBt(glm::max(scale, Vec3(1e-4f)))),
          mesh(std::move(m)) {}
    CollisionMeshPtr mesh;
};

} // namespace

MeshCollider::MeshCollider(const MeshColliderDesc& desc) : mesh_(desc.mesh) {
    setInitial(desc.isTrigger, desc.material);
}

void MeshCollider::setMesh(CollisionMeshPtr mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
    if (!mesh_ || !mesh_->shape()) return nullptr;
    return std::make_unique<MeshShape>(mesh_, scale);
}

float MeshCollider::volume(const Vec3&) const {
    return 0.0f;
}

} // namespace engine
