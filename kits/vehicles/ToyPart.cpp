/*
 * Makes the paint and the mesh-carrying child objects from which the vehicle builders assemble
 * their models.
 */
#include "kits/vehicles/ToyPart.h"

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace kits::vehicles {

// Each call allocates a new material, so parts share one only when the caller passes the same
// pointer.
engine::MaterialPtr toyPaint(const engine::Color& color, const char* name) {
    auto material = std::make_shared<engine::Material>("Standard", name);
    material->setColor(color);
    return material;
}

engine::Object& toyPart(engine::Host& host, engine::Transform& parent, const ToyPartDesc& desc, engine::MeshPtr mesh,
                        const engine::MaterialPtr& material) {
    engine::Object& o = host.createObject(desc.name, &parent);
    o.setTag(desc.tag);
    o.setLayer(desc.layer);
    // Place and angles are relative to the parent, so a part at zero sits on the parent's origin.
    o.transform().setLocalPosition(desc.at);
    o.transform().setLocalEulerAngles(desc.euler);
    o.addComponent<engine::MeshFilter>(std::move(mesh));
    o.addComponent<engine::MeshRenderer>(material);
    return o;
}

} // namespace kits::vehicles
