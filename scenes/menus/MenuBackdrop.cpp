/*
 * Sets up the 3D scene behind the menu: a table in a room with a car, a helicopter and a boat
 * built from plain cubes, spheres and cylinders. `part` makes each visible piece, and `group`
 * makes an empty parent for a toy, so that one `IdleMotion` on the parent moves the whole toy
 * while wheels and rotor spin on their own. Positions are tied together by hand: the table top is
 * at height 0, and toys, pool and blocks are placed from there. `buildPlayroom` aims the given
 * camera, sets the lights and then builds the pieces.
 */
#include "scenes/menus/MenuBackdrop.h"

#include <memory>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/menus/IdleMotion.h"
#include "scenes/common/Palette.h"

namespace scenes {
namespace {

using engine::Color;
using engine::MeshFactory;
using engine::MeshPtr;
using engine::Object;
using engine::Vec3;
namespace palette = ui::palette;

// Each call makes a new material, so recolouring one part later leaves the others alone. A glowing
// part needs both the keyword, which switches emission on in the Standard shader, and the emission
// colour, here 0.9 of the paint.
engine::MaterialPtr paint(Color c, bool glows = false) {
    auto m = std::make_shared<engine::Material>("Standard", "Toy paint");
    m->setColor(c);
    if (glows) {
        m->enableKeyword("_EMISSION");
        m->setColor("_EmissionColor", c * 0.9f);
    }
    return m;
}

// `position` and `euler` are relative to `parent`. With a null parent the object stands at the top
// of the scene, and they are then world values.
Object& part(engine::Host& host, Object* parent, const std::string& name, const MeshPtr& mesh, Color color,
             Vec3 position, Vec3 euler = {0, 0, 0}, bool glows = false) {
    Object& o = host.createObject(name, parent ? &parent->transform() : nullptr);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    o.addComponent<engine::MeshFilter>(mesh);
    o.addComponent<engine::MeshRenderer>(paint(color, glows));
    return o;
}

// The group has no mesh of its own. It carries the toy's place and heading, so its parts can be
// laid out around zero as if the toy faced straight along +z.
Object& group(engine::Host& host, const std::string& name, Vec3 position, Vec3 euler) {
    Object& o = host.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o;
}

void buildCar(engine::Host& host) {
    Object& car = group(host, "ToyCar", {-2.9f, 0, -0.2f}, {0, 35, 0});
    part(host, &car, "Body", MeshFactory::cube({1.0f, 0.42f, 1.9f}), palette::toyRed, {0, 0.42f, 0});
    part(host, &car, "Cabin", MeshFactory::cube({0.86f, 0.42f, 0.9f}), palette::toyRed, {0, 0.82f, -0.15f});
    part(host, &car, "Windscreen", MeshFactory::cube({0.76f, 0.32f, 0.05f}), palette::glass, {0, 0.82f, 0.31f});
    part(host, &car, "Bumper", MeshFactory::cube({1.04f, 0.14f, 0.12f}), palette::toyYellow, {0, 0.3f, 0.98f});
    const MeshPtr wheel = MeshFactory::cylinder(0.24f, 0.2f, 14);
    // The index picks the corner: even is left and odd right, 0 and 1 are at the front, 2 and 3 at
    // the back. Wheel 3 lands at (0.55, -0.6). The centre height equals the radius of 0.24, so the
    // wheels just touch the table, and all four share one mesh.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -0.55f : 0.55f, z = i < 2 ? 0.6f : -0.6f;
        Object& w = part(host, &car, "Wheel" + std::to_string(i), wheel, palette::tyre, {x, 0.24f, z}, {0, 0, 90});
        // A cylinder stands along its y axis. The turn of 90 about z lays it on its side as a
        // wheel, and y, now the axle, is still the axis to spin about.
        w.addComponent<IdleMotion>(IdleMotionDesc{.spin = 90, .spinAxis = {0, 1, 0}});
    }
    car.addComponent<IdleMotion>(IdleMotionDesc{.sway = 1.5f, .swayRate = 0.6f});
}

void buildHelicopter(engine::Host& host) {
    Object& heli = group(host, "ToyHelicopter", {2.6f, 2.3f, 0.6f}, {0, -30, 0});
    part(host, &heli, "Cabin", MeshFactory::sphere(0.55f, 16, 10), palette::toyBlue, {0, 0, 0});
    part(host, &heli, "Bubble", MeshFactory::sphere(0.36f, 14, 8), palette::glass, {0, 0.08f, 0.33f});
    // Turned 90 about x, the cylinder lies along the body. Centred at -0.95 and 1.3 long, it runs
    // from -0.3, inside the cabin, to -1.6, under the fin.
    part(host, &heli, "Tail", MeshFactory::cylinder(0.1f, 1.3f, 10), palette::toyBlue, {0, 0.1f, -0.95f}, {90, 0, 0});
    part(host, &heli, "Fin", MeshFactory::cube({0.06f, 0.4f, 0.25f}), palette::toyYellow, {0, 0.3f, -1.55f});
    part(host, &heli, "Mast", MeshFactory::cylinder(0.05f, 0.3f, 8), palette::tyre, {0, 0.6f, 0});
    // The mast is 0.3 high and centred at 0.6, so it ends at 0.75, exactly where the rotor sits.
    Object& rotor = part(host, &heli, "Rotor", MeshFactory::cube({2.3f, 0.03f, 0.16f}), palette::toyYellow, {0, 0.75f, 0});
    rotor.addComponent<IdleMotion>(IdleMotionDesc{.spin = 420});
    part(host, &heli, "SkidLeft", MeshFactory::cube({0.06f, 0.06f, 1.0f}), palette::tyre, {-0.35f, -0.6f, 0});
    part(host, &heli, "SkidRight", MeshFactory::cube({0.06f, 0.06f, 1.0f}), palette::tyre, {0.35f, -0.6f, 0});
    heli.addComponent<IdleMotion>(IdleMotionDesc{.bob = 0.18f, .bobRate = 0.35f, .sway = 4, .swayRate = 0.25f});
}

void buildBoat(engine::Host& host) {
    // A shallow blue tray of water on the table for the boat.
    part(host, nullptr, "Pool", MeshFactory::cylinder(1.5f, 0.12f, 28), Color{0.19f, 0.43f, 0.78f, 1},
         {2.7f, 0.06f, -0.6f});
    // The boat has the pool's x and z but is not its child, so it can bob and sway while the water
    // stays still.
    Object& boat = group(host, "ToyBoat", {2.7f, 0.2f, -0.6f}, {0, 110, 0});
    part(host, &boat, "Hull", MeshFactory::cube({0.8f, 0.3f, 1.6f}), palette::white, {0, 0.1f, 0});
    // Slightly wider and longer than the hull, the stripe stands out by 0.01 all round. With equal
    // sizes the faces would coincide and flicker.
    part(host, &boat, "Stripe", MeshFactory::cube({0.82f, 0.08f, 1.62f}), palette::toyRed, {0, 0.18f, 0});
    // A square block turned by 45 degrees makes the pointed nose. Its diagonal, 0.56 x 1.414 =
    // 0.79, nearly matches the hull's width of 0.8, so the sides run on without a step.
    part(host, &boat, "Bow", MeshFactory::cube({0.56f, 0.3f, 0.56f}), palette::white, {0, 0.1f, 0.8f}, {0, 45, 0});
    part(host, &boat, "Cabin", MeshFactory::cube({0.5f, 0.35f, 0.6f}), palette::toyYellow, {0, 0.42f, -0.2f});
    boat.addComponent<IdleMotion>(IdleMotionDesc{.bob = 0.04f, .bobRate = 0.5f, .sway = 5, .swayRate = 0.45f, .phase = 0.7f});
}

void buildRoom(engine::Host& host) {
    // The table is 0.4 thick and centred at -0.2, which puts its top at 0, the height the toys are
    // placed from.
    part(host, nullptr, "Table", MeshFactory::cube({10, 0.4f, 6}), palette::wood, {0, -0.2f, 0});
    part(host, nullptr, "TableEdge", MeshFactory::cube({10.2f, 0.16f, 6.2f}), palette::woodDark, {0, -0.46f, 0});
    part(host, nullptr, "Floor", MeshFactory::cube({40, 0.2f, 30}), palette::rug, {0, -4.5f, 0});
    part(host, nullptr, "Wall", MeshFactory::cube({40, 20, 0.2f}), palette::wall, {0, 5, 4.5f});
    // The window, off to the side of the title: a frame, the sky behind it and the round sun in it.
    part(host, nullptr, "WindowFrame", MeshFactory::cube({3.4f, 2.6f, 0.1f}), palette::white, {-6.6f, 2.9f, 4.36f});
    // The layers step towards the camera so that none hides the next: the front faces lie at 4.4
    // for the wall, 4.31 for the frame, 4.25 for the sky, about 4.215 for the sun and 4.16 for the
    // bar.
    part(host, nullptr, "WindowSky", MeshFactory::cube({3.0f, 2.2f, 0.1f}), palette::skyHigh, {-6.6f, 2.9f, 4.3f});
    part(host, nullptr, "WindowBar", MeshFactory::cube({0.12f, 2.2f, 0.12f}), palette::white, {-6.6f, 2.9f, 4.22f});
    part(host, nullptr, "Sun", MeshFactory::cylinder(0.42f, 0.05f, 24), palette::sun, {-7.3f, 3.4f, 4.24f}, {90, 0, 0},
         true);
    // A few building blocks, as a playroom has, at the back of the table beside the Play button.
    part(host, nullptr, "BlockA", MeshFactory::cube({0.6f, 0.6f, 0.6f}), palette::toyYellow, {-2.5f, 0.3f, 2.3f}, {0, 20, 0});
    part(host, nullptr, "BlockB", MeshFactory::cube({0.6f, 0.6f, 0.6f}), palette::toyGreen, {-1.75f, 0.3f, 2.6f}, {0, -10, 0});
    // At 0.9 its underside is at 0.6, level with the tops of the other two blocks, and its place
    // between them lets it rest on both.
    part(host, nullptr, "BlockC", MeshFactory::cube({0.6f, 0.6f, 0.6f}), palette::berry, {-2.15f, 0.9f, 2.45f}, {0, 40, 0});
}

} // namespace

void buildPlayroom(engine::Host& host, engine::Camera& camera) {
    camera.setClearFlags(engine::CameraClearFlags::SolidColor);
    // The same colour as the wall, so anything the view catches beyond the wall blends in.
    camera.setBackgroundColor(palette::wall);
    camera.setFieldOfView(45);
    // The three toys stay on the table in a 4:3 or a tall window.
    camera.setMinHorizontalFieldOfView(66);
    camera.transform().setPosition({0, 4.2f, -8.5f});
    // The direction is worked out from the camera's own position, so the position must be set
    // first. It comes to (0, -2.9, 9), a look down of about 18 degrees.
    camera.transform().setForward(Vec3{0, 1.3f, 0.5f} - camera.transform().position());

    auto& settings = host.service<engine::RenderSettings>();
    // Ambient light belongs to the shared render settings, not to an object made here.
    settings.setAmbientLight({0.52f, 0.50f, 0.50f, 1});
    Object& sun = host.createObject("Sun Light");
    sun.addComponent<engine::Light>(engine::LightDesc{
        .type = engine::LightType::Directional, .color = {1.0f, 0.96f, 0.88f, 1}, .intensity = 0.75f});
    sun.transform().setEulerAngles({45, 25, 0});
    // A warm lamp over the table.
    Object& lamp = host.createObject("Lamp");
    // From here the range of 8 takes in all three toys; the car, the farthest, is about 4.6 away.
    lamp.transform().setPosition({0, 3.5f, -1});
    lamp.addComponent<engine::Light>(
        engine::LightDesc{.type = engine::LightType::Point, .color = {1.0f, 0.85f, 0.6f, 1}, .intensity = 0.35f, .range = 8});

    // These four calls do not use each other's objects, so their order is free.
    buildRoom(host);
    buildCar(host);
    buildHelicopter(host);
    buildBoat(host);
}

} // namespace scenes
