// Friendly low-poly shapes for the toy vehicles, built in code.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace kits::vehicles {

class ToyMeshes {
public:
    // A box of `size` with softly rounded edges and corners (roundness 0 a box, 1 an egg).
    static engine::MeshPtr roundedBox(const engine::Vec3& size, float roundness = 0.5f);
    // A tyre: a short cylinder whose axle is local x.
    static engine::MeshPtr tyre(float radius, float width);
};

} // namespace kits::vehicles
