/*
 * Builds solid-coloured shapes by scaling three shared unit meshes, so size lives in the transform
 * and not in the mesh. block(), ball() and column() each call shape() for the look, with a
 * material from paint(), then set the scale and add a collider if asked. ramp() is a tilted block
 * under an unscaled holder.
 */
#include "scenes/common/ToyShapes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace scenes::toy {

namespace {

using Key = std::tuple<float, float, float, float>;

engine::MeshPtr unitCube() {
    static const engine::MeshPtr mesh = engine::MeshFactory::cube({1, 1, 1});
    return mesh;
}

// Diameter 1, so a scale of 2 * radius gives the wanted size; unitCylinder() relies on the same
// rule for its width.
engine::MeshPtr unitSphere() {
    static const engine::MeshPtr mesh = engine::MeshFactory::sphere(0.5f, 12, 8);
    return mesh;
}

engine::MeshPtr unitCylinder() {
    static const engine::MeshPtr mesh = engine::MeshFactory::cylinder(0.5f, 1.0f, 12);
    return mesh;
}

// The size is in the object's local space and is multiplied by its scale: the default unit box on
// a block scaled to {4, 1, 2} covers exactly 4 x 1 x 2.
void addCollider(engine::Object& o, Solid solid, engine::Vec3 size = {1, 1, 1}) {
    if (solid == Solid::None) return;
    o.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = size, .isTrigger = solid == Solid::Trigger});
}

} // namespace

// The material is shared by everything painted in that colour, so changing the returned one
// recolours all of it. The cache is static and keeps its materials until the program ends.
engine::MaterialPtr paint(engine::Color colour) {
    static std::map<Key, engine::MaterialPtr> cache;
    const Key key{colour.r, colour.g, colour.b, colour.a};
    // A colour not seen before inserts a null entry, which is filled through this reference; later
    // calls find it set. The match is on exact float values, alpha included.
    auto& slot = cache[key];
    if (!slot) {
        slot = std::make_shared<engine::Material>("Standard", "Toy paint");
        slot->setColor(colour);
    }
    return slot;
}

engine::Object& shape(engine::Host& host, engine::Transform* parent, const std::string& name, engine::MeshPtr mesh,
                      engine::MaterialPtr material, engine::Vec3 position, engine::Vec3 euler) {
    engine::Object& o = host.createObject(name, parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    o.addComponent<engine::MeshFilter>(std::move(mesh));
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

engine::Object& block(engine::Host& host, engine::Transform* parent, const std::string& name, engine::Vec3 size,
                      engine::Vec3 position, engine::Color colour, Solid solid, engine::Vec3 euler) {
    engine::Object& o = shape(host, parent, name, unitCube(), paint(colour), position, euler);
    // Children of the block would inherit this scale, so hang other objects from an unscaled
    // parent.
    o.transform().setLocalScale(size);
    addCollider(o, solid);
    return o;
}

engine::Object& ball(engine::Host& host, engine::Transform* parent, const std::string& name, float radius,
                     engine::Vec3 position, engine::Color colour, Solid solid) {
    engine::Object& o = shape(host, parent, name, unitSphere(), paint(colour), position);
    o.transform().setLocalScale(engine::Vec3{2 * radius});
    // Radius 0.5 is local as well: a ball of radius 3 has scale 6, and 0.5 * 6 = 3.
    if (solid != Solid::None)
        o.addComponent<engine::SphereCollider>(
            engine::SphereColliderDesc{.radius = 0.5f, .isTrigger = solid == Solid::Trigger});
    return o;
}

engine::Object& column(engine::Host& host, engine::Transform* parent, const std::string& name, float radius,
                       float height, engine::Vec3 position, engine::Color colour, Solid solid) {
    engine::Object& o = shape(host, parent, name, unitCylinder(), paint(colour), position);
    o.transform().setLocalScale({2 * radius, height, 2 * radius});
    // 0.8 of the diameter is a compromise between a round column and a square box. At radius 1 the
    // box's faces lie 0.2 inside the surface and its corners about 0.13 outside.
    addCollider(o, solid, {0.8f, 1, 0.8f});
    return o;
}

engine::Object& ramp(engine::Host& host, engine::Transform* parent, const std::string& name, engine::Vec3 position,
                     float yaw, float length, float width, float height, engine::Color colour) {
    const float slope = std::atan2(height, length);
    const float span = std::sqrt(length * length + height * height);
    constexpr float thickness = 0.6f;
    // The top face's low edge sits on the ground at `position`; the rest of the slab is buried.
    engine::Object& holder = host.createObject(name, parent);
    holder.transform().setLocalPosition(position);
    holder.transform().setLocalEulerAngles({0, yaw, 0});
    // Finds the slab's centre from its low top edge: half the span up the slope, then half the
    // thickness down along the face's normal. With length 4 and height 3 the span is 5, sin 0.6
    // and cos 0.8, giving cy = 1.5 - 0.24 = 1.26 and cz = 2 + 0.18 = 2.18. The low top edge then
    // falls on (0, 0) and the high one on height 3 at distance 4.
    const float cy = 0.5f * span * std::sin(slope) - 0.5f * thickness * std::cos(slope);
    const float cz = 0.5f * span * std::cos(slope) + 0.5f * thickness * std::sin(slope);
    // A negative pitch about x lifts the forward end. The yaw sits on the holder, so the tilt
    // always runs along the ramp's own direction.
    block(host, &holder.transform(), "Slope", {width, thickness, span}, {0, cy, cz}, colour, Solid::Static,
          {-glm::degrees(slope), 0, 0});
    return holder;
}

} // namespace scenes::toy
