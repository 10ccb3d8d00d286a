/*
 * Assembles a car: the root gets a body, two box colliders, a wheel set and a controller, then the
 * visible parts are hung under it. One pass over the four corners adds each wheel to the WheelSet,
 * places its mesh where the set reports it and appends that object to the controller's
 * wheelVisuals, which keeps simulated and drawn wheels in one order. Body and cabin follow
 * bodySize, but the wheels have their own parameters, so resizing the body does not move them.
 */
#include "kits/vehicles/ToyCarBuilder.h"

#include <array>
#include <memory>

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "kits/vehicles/CarController.h"
#include "kits/vehicles/ToyMeshes.h"
#include "kits/vehicles/ToyPart.h"

namespace kits::vehicles {
namespace {

// Takes no rotation, since the meshes are already lined up with the car's axes; the tyre's axle is
// built along x.
engine::Object& part(engine::Host& host, const ToyCarParams& p, const char* name, engine::Transform& parent,
                     engine::MeshPtr mesh, const engine::MaterialPtr& material, const engine::Vec3& at) {
    return toyPart(host, parent, {.name = name, .tag = p.tag, .layer = p.layer, .at = at}, std::move(mesh), material);
}

} // namespace

engine::Object& buildToyCar(engine::Host& host, const ToyCarParams& p, engine::Transform* parent) {
    host.beginBuild();
    engine::Object& car =
        toyVehicleRoot(host, {.name = p.name, .tag = p.tag, .layer = p.layer, .position = p.position,
                              .rotation = p.rotation}, parent);

    engine::RigidbodyDesc bodyDesc;
    bodyDesc.mass = p.mass;
    bodyDesc.drag = p.drag;
    bodyDesc.angularDrag = p.angularDrag;
    engine::Rigidbody& rb = car.addComponent<engine::Rigidbody>(bodyDesc);
    // The default of -0.11 lies below the chassis box itself, whose underside is at -0.08.
    rb.setCentreOfMass(p.centreOfMass);

    const engine::Vec3 s = p.bodySize;
    engine::BoxColliderDesc chassis;
    chassis.size = s;
    car.addComponent<engine::BoxCollider>(chassis);
    const engine::Vec3 cabinSize{s.x * 0.78f, s.y * 0.75f, s.z * 0.48f};
    // Using 0.4 rather than 0.5 of the cabin's height sinks a tenth of it into the body. By
    // default the centre is at 0.08 + 0.048 = 0.128 and the bottom at 0.068, under the roof line
    // at 0.08. The collider and the drawn cabin share this size and place.
    const engine::Vec3 cabinAt{0, s.y * 0.5f + cabinSize.y * 0.4f, -s.z * 0.08f};
    engine::BoxColliderDesc cabin;
    cabin.size = cabinSize;
    cabin.centre = cabinAt;
    car.addComponent<engine::BoxCollider>(cabin);

    engine::WheelSet& wheels = car.addComponent<engine::WheelSet>(p.wheels);
    CarController& controller = car.addComponent<CarController>(p.tuning);
    controller.settings = p.settings;

    part(host, p, "Body", car.transform(), ToyMeshes::roundedBox(s * 1.02f, 0.45f), toyPaint(p.color, "Car Paint"),
         {0, 0, 0});
    part(host, p, "Cabin", car.transform(), ToyMeshes::roundedBox(cabinSize, 0.6f),
         toyPaint(p.cabinColor, "Car Windows"), cabinAt);
    const auto light = toyPaint({1.0f, 0.95f, 0.55f, 1}, "Car Headlight");
    // The lamps are centred on the front face of the body box, at x = -0.12 and 0.12, z = 0.35 by
    // default, so they bulge out of the nose.
    for (float side : {-1.0f, 1.0f})
        part(host, p, side < 0 ? "Headlight L" : "Headlight R", car.transform(),
             engine::MeshFactory::sphere(s.y * 0.22f, 8, 6), light, {side * s.x * 0.3f, 0.0f, s.z * 0.5f});

    struct Corner {
        const char* name;
        float x, z;
        bool front;
    };
    // x and z are signs that pick the corner: -1 is left or rear, 1 is right or front. The order
    // here sets the wheel indices, so reordering the rows renumbers the wheels.
    const std::array<Corner, 4> corners{{{"Wheel FL", -1, 1, true},
                                         {"Wheel FR", 1, 1, true},
                                         {"Wheel RL", -1, -1, false},
                                         {"Wheel RR", 1, -1, false}}};
    // Tyre and hub paint are made once, outside the loop, and passed to all four wheels.
    const auto tyre = toyPaint(p.wheelColor, "Car Tyre");
    const auto hub = toyPaint(p.hubColor, "Car Hub");
    for (const Corner& c : corners) {
        engine::WheelDesc w;
        // Half the track and half the wheelbase, signed by corner: the default front left mount is
        // at (-0.23, 0.06, 0.24).
        w.connection = {c.x * p.track * 0.5f, p.suspensionTop, c.z * p.wheelBase * 0.5f};
        w.radius = p.wheelRadius;
        w.restLength = p.suspensionRest;
        // The front pair steers and forms axle 0; the rear pair is axle 1.
        w.steered = c.front;
        w.axle = c.front ? 0 : 1;
        const int index = wheels.addWheel(w);
        // The position is asked of the set by index, so the wheel must have been added first. The
        // hub is a child of this object and turns with it; at 1.1 times the tyre's width it shows
        // on both sides.
        engine::Object& wheel = part(host, p, c.name, car.transform(),
                                     ToyMeshes::tyre(p.wheelRadius, p.wheelWidth), tyre,
                                     wheels.wheelLocalPosition(index));
        // A bar across the hub shows the wheel turning.
        part(host, p, "Hub", wheel.transform(),
             engine::MeshFactory::cube({p.wheelWidth * 1.1f, p.wheelRadius * 1.3f, p.wheelRadius * 0.35f}), hub,
             {0, 0, 0});
        // Appended in the same order as addWheel, so entry i is the object drawn for wheel i.
        controller.wheelVisuals.push_back(wheel.ref());
    }
    // Closes the build opened at the top, once the wheels and their hubs are in place.
    host.endBuild();
    return car;
}

} // namespace kits::vehicles
