/*
 * Assembles a boat from ToyBoatParams: a root with body, collider and controller, then painted box
 * meshes and a particle child for the wake. The root comes first because the parts and the wake
 * hang on its transform, and the wake is handed to its controller. Part sizes and offsets are
 * nearly all fractions of hullSize, so the boat scales with it; the bow points along +z. The hull
 * box is the one collider added here, so the cabin and motor are for show.
 */
#include "kits/vehicles/ToyBoatBuilder.h"

#include <memory>

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "kits/vehicles/ToyPart.h"

namespace kits::vehicles {
namespace {

// Stamps the boat's tag and layer on a part, so the calls below give only shape, paint and place.
engine::Object& part(engine::Host& host, const ToyBoatParams& p, const char* name, engine::Transform& parent,
                     engine::MeshPtr mesh, const engine::MaterialPtr& material, const engine::Vec3& at,
                     const engine::Vec3& euler = {0, 0, 0}) {
    return toyPart(host, parent, {.name = name, .tag = p.tag, .layer = p.layer, .at = at, .euler = euler},
                   std::move(mesh), material);
}

} // namespace

engine::Object& buildToyBoat(engine::Host& host, const ToyBoatParams& p, engine::Transform* parent) {
    host.beginBuild();
    engine::Object& boat = host.createObject(p.name, parent);
    boat.setTag(p.tag);
    boat.setLayer(p.layer);
    // Under a parent the pose is local to that parent; without one it is a world pose.
    if (parent) {
        boat.transform().setLocalPosition(p.position);
        boat.transform().setLocalRotation(p.rotation);
    } else {
        boat.transform().setPositionAndRotation(p.position, p.rotation);
    }

    engine::RigidbodyDesc bodyDesc;
    bodyDesc.mass = p.mass;
    bodyDesc.angularDrag = 0.05f;
    bodyDesc.sleepThreshold = 0;
    engine::Rigidbody& rb = boat.addComponent<engine::Rigidbody>(bodyDesc);
    // At the default 0.5 x 0.25 x 1.2 the centre of mass below lies 0.075 under the origin.
    const engine::Vec3 s = p.hullSize;
    // Low, so it rights itself after a wave or a bump.
    rb.setCentreOfMass({0, -s.y * 0.3f, 0});
    engine::BoxColliderDesc hull;
    // The collider takes the full length, while the drawn hull takes 0.8 of it and leaves the rest
    // to the bow.
    hull.size = s;
    boat.addComponent<engine::BoxCollider>(hull);
    BoatController& controller = boat.addComponent<BoatController>();
    controller.tuning = p.tuning;
    controller.settings = p.settings;

    const auto body = toyPaint(p.color, "Boat Paint");
    // At the default size the hull runs from z = -0.6 to 0.36. The bow is a square of side 0.355
    // whose diagonal, about 0.5, matches the hull's width; centred on z = 0.36 and turned, it ends
    // in a point near 0.61.
    part(host, p, "Hull", boat.transform(), engine::MeshFactory::cube({s.x, s.y, s.z * 0.8f}), body,
         {0, 0, -s.z * 0.1f});
    // The bow: a box turned 45 degrees about y and squashed, so it comes to a point.
    part(host, p, "Bow", boat.transform(), engine::MeshFactory::cube({s.x * 0.71f, s.y, s.x * 0.71f}), body,
         {0, 0, s.z * 0.3f}, {0, 45, 0});
    // Slightly wider than the hull so its sides stand out; at equal width the two surfaces would
    // coincide and flicker.
    part(host, p, "Stripe", boat.transform(), engine::MeshFactory::cube({s.x * 1.02f, s.y * 0.18f, s.z * 0.8f}),
         toyPaint(p.stripeColor, "Boat Stripe"), {0, s.y * 0.2f, -s.z * 0.1f});
    // The default cabin is 0.2 high and centred at 0.2125, so its bottom at 0.1125 sinks just
    // below the deck at 0.125 and leaves no gap.
    part(host, p, "Cabin", boat.transform(), engine::MeshFactory::cube({s.x * 0.7f, s.y * 0.8f, s.z * 0.3f}),
         toyPaint(p.cabinColor, "Boat Cabin"), {0, s.y * 0.85f, -s.z * 0.12f});
    // Sits just ahead of the cabin's front face: z = 0.048 against 0.036 by default.
    part(host, p, "Windscreen", boat.transform(), engine::MeshFactory::cube({s.x * 0.66f, s.y * 0.5f, 0.02f}),
         toyPaint({0.6f, 0.9f, 1.0f, 1}, "Boat Windscreen"), {0, s.y * 0.95f, s.z * 0.04f}, {-20, 0, 0});
    // Reaches from z = -0.732 to -0.588 by default, overlapping the stern at -0.6 so the motor
    // looks attached.
    part(host, p, "Motor", boat.transform(), engine::MeshFactory::cube({s.x * 0.3f, s.y * 1.3f, s.z * 0.12f}),
         toyPaint({0.2f, 0.2f, 0.25f, 1}, "Boat Motor"), {0, s.y * 0.2f, -s.z * 0.55f});

    engine::Object& wake = host.createObject("Wake", &boat.transform());
    wake.setTag(p.tag);
    wake.transform().setLocalPosition({0, -s.y * 0.2f, -s.z * 0.55f});
    // Spray thrown back and up from the stern.
    wake.transform().setLocalEulerAngles({-30, 180, 0});
    engine::ParticleSystemDesc spray;
    spray.startColor = {1, 1, 1, 0.85f};
    spray.startSize = 0.12f;
    spray.startSpeed = 1.2f;
    spray.startLifetime = 0.7f;
    // A rate of 0 gives no steady spray from the description itself; the controller receives the
    // system below.
    spray.emissionRate = 0;
    spray.maxParticles = 80;
    spray.shapeAngle = 35;
    spray.shapeRadius = s.x * 0.3f;
    spray.gravityModifier = 0.6f;
    spray.randomSeed = p.spraySeed;
    controller.wake = &wake.addComponent<engine::ParticleSystem>(spray);
    // Pairs with beginBuild at the top; an early return added in between would have to close the
    // build too.
    host.endBuild();
    return boat;
}

} // namespace kits::vehicles
