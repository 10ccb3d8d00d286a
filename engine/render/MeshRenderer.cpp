#include "engine/render/MeshRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderers.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const {
    if (MeshFilter* known = filter_.get()) return known;
    MeshFilter* found = getComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(found);
    return found;
}

void MeshRenderer::refreshWorld() const {
    const MeshFilter* filter = meshFilter();
    const Mesh* mesh = filter ? filter->mesh().get() : nullptr;
    const std::uint64_t stamp = transform().changeStamp();
    const std::uint64_t meshVersion = mesh ? mesh->version() : 0;
    if (stamp == worldStamp_ && mesh == worldMesh_ && meshVersion == worldMeshVersion_) return;
    worldStamp_ = stamp;
    worldMesh_ = mesh;
    worldMeshVersion_ = meshVersion;
    world_ = transform().localToWorldMatrix();
    worldBounds_ = mesh && mesh->vertexCount() > 0 ? mesh->bounds().transformed(world_) : Renderer::bounds();
}

Bounds MeshRenderer::bounds() const {
    refreshWorld();
    return worldBounds_;
}

const Mat4& MeshRenderer::worldMatrix() const {
    refreshWorld();
    return world_;
}

void MeshRenderer::onEnable() {
    host().service<Renderers>().add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* renderers = host().findService<Renderers>()) renderers->remove(*this);
}

} // namespace engine
