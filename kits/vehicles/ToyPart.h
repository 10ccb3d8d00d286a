// The pieces the toy vehicle builders put together: the vehicle's root object, a plain coloured
// material, and a part (a mesh with its material) under the vehicle that carries the vehicle's
// tag and layer.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kits::vehicles {

struct ToyVehicleRootDesc {
    const std::string& name;
    const std::string& tag;
    int layer = 0;
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation = engine::math::identity;
};
// The vehicle's root object with its tag and layer, placed at `position` / `rotation`: in the
// world, or local to `parent` when there is one.
engine::Object& toyVehicleRoot(engine::Host& host, const ToyVehicleRootDesc& desc, engine::Transform* parent);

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
