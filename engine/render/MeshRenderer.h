// Draws the mesh of its object's mesh filter with its materials.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { setSharedMaterial(std::move(material)); }

    // The mesh filter on the same object, if any (remembered: the renderer asks every frame).
    MeshFilter* meshFilter() const;
    // The mesh's bounds carried through the object's world transform.
    Bounds bounds() const override;
    // The object's world matrix as it draws. Both are kept until the transform (or an ancestor's),
    // the mesh or its vertices change, so a still scene costs no matrix work per frame or camera.
    const Mat4& worldMatrix() const;

protected:
    // Joins the host's renderer list once enabled; leaves it before it stops.
    void onEnable() override;
    void onDisable() override;

private:
    void refreshWorld() const;

    mutable Ref<MeshFilter> filter_;
    mutable Mat4 world_{1.0f};
    mutable Bounds worldBounds_{};
    mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};
    mutable const Mesh* worldMesh_ = nullptr;
    mutable std::uint64_t worldMeshVersion_ = 0;
};

} // namespace engine
