/*
 * Makes decoration out of child objects, each with its own mesh and material, hung from roots and
 * pivots that draw nothing themselves. A typical build calls buildDecoration(), whose fill
 * callback adds pivots and parts under the root it is given.
 */
#include "scenes/common/ToyParts.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {

// Makes a new material on each call, so recolouring one part leaves the others alone; pass one
// material to several toyPart() calls to share it.
engine::MaterialPtr toyMaterial(engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->setColor(color);
    return material;
}

engine::Object& toyPart(engine::Object& parent, const std::string& name, engine::MeshPtr mesh,
                        engine::MaterialPtr material, engine::Vec3 localPosition) {
    engine::Object& part = parent.host().createObject(name, &parent.transform());
    part.transform().setLocalPosition(localPosition);
    part.addComponent<engine::MeshFilter>(std::move(mesh));
    part.addComponent<engine::MeshRenderer>(std::move(material));
    return part;
}

engine::Object& toyPart(engine::Object& parent, const std::string& name, engine::MeshPtr mesh, engine::Color color,
                        engine::Vec3 localPosition) {
    return toyPart(parent, name, std::move(mesh), toyMaterial(color), localPosition);
}

engine::Object& buildDecoration(engine::Host& host, const std::string& name, engine::Vec3 position,
                                const std::function<void(engine::Object& root)>& fill, engine::Transform* parent) {
    host.beginBuild();
    engine::Object& root = host.createObject(name, parent);
    // A world position, set after parenting, whereas parts and pivots are placed relative to their
    // parent.
    root.transform().setPosition(position);
    // Has to hold a callable: invoking an empty std::function throws.
    fill(root);
    host.endBuild();
    return root;
}

engine::Object& pivot(engine::Object& parent, const std::string& name, engine::Vec3 localPosition) {
    engine::Object& p = parent.host().createObject(name, &parent.transform());
    p.transform().setLocalPosition(localPosition);
    return p;
}

} // namespace scenes
