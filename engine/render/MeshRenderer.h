// Draws the mesh of its object's mesh filter with its materials.
#pragma once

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

protected:
    // Joins the host's renderer list once enabled; leaves it before it stops.
    void onEnable() override;
    void onDisable() override;

private:
    mutable Ref<MeshFilter> filter_;
};

} // namespace engine
