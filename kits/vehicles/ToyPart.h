// The pieces the toy vehicle builders put together: a plain coloured material, and a part (a
// mesh with its material) under the vehicle that carries the vehicle's tag and layer.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kits::vehicles {

engine::MaterialPtr toyPaint(const engine::Color& color, const char* name);

struct ToyPartDesc {
    const char* name;
    std::string tag;
    int layer = 0;
    engine::Vec3 at{0, 0, 0};
    engine::Vec3 euler{0, 0, 0};
};
engine::Object& toyPart(engine::Host& host, engine::Transform& parent, const ToyPartDesc& desc, engine::MeshPtr mesh,
                        const engine::MaterialPtr& material);

} // namespace kits::vehicles
