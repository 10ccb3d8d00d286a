// Draws the mesh of its object's mesh filter with its materials.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { setSharedMaterial(std::move(material)); }

    // The mesh filter on the same object, if any.
    MeshFilter* meshFilter() const;
    // The mesh's bounds carried through the object's world transform.
    Bounds bounds() const override;
};

} // namespace engine
