#include "kits/vehicles/ToyMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MeshFactory.h"

namespace kits::vehicles {

engine::MeshPtr ToyMeshes::roundedBox(const engine::Vec3& size, float roundness) {
    // A coarse sphere pushed out toward the box: each coordinate keeps its sign and takes a
    // power below 1, which flattens the faces and leaves the edges round.
    engine::MeshPtr mesh = engine::MeshFactory::sphere(0.5f, 16, 10);
    const float exponent = 0.15f + 0.85f * std::clamp(roundness, 0.0f, 1.0f);
    std::vector<engine::Vec3> points = mesh->vertices();
    for (engine::Vec3& p : points) {
        const engine::Vec3 d = p * 2.0f; // unit sphere
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = std::copysign(std::pow(std::abs(d[axis]), exponent), d[axis]) * size[axis] * 0.5f;
    }
    const std::vector<std::uint32_t> indices = mesh->indices();
    const std::vector<engine::Vec2> uvs = mesh->uvs();
    mesh->setVertices(std::move(points));
    mesh->setIndices(indices);
    mesh->setUvs(uvs);
    mesh->recalculateNormals();
    mesh->name = "Rounded Box";
    return mesh;
}

engine::MeshPtr ToyMeshes::tyre(float radius, float width) {
    engine::MeshPtr mesh = engine::MeshFactory::cylinder(radius, width, 14);
    // The factory's cylinder stands on y; a quarter turn about z lays its axis along x.
    const engine::Quat toAxle = glm::angleAxis(engine::math::pi * 0.5f, engine::Vec3{0, 0, 1});
    std::vector<engine::Vec3> points = mesh->vertices();
    std::vector<engine::Vec3> normals = mesh->normals();
    for (engine::Vec3& p : points) p = toAxle * p;
    for (engine::Vec3& n : normals) n = toAxle * n;
    const std::vector<std::uint32_t> indices = mesh->indices();
    const std::vector<engine::Vec2> uvs = mesh->uvs();
    mesh->setVertices(std::move(points));
    mesh->setIndices(indices);
    mesh->setNormals(std::move(normals));
    mesh->setUvs(uvs);
    mesh->name = "Tyre";
    return mesh;
}

} // namespace kits::vehicles
