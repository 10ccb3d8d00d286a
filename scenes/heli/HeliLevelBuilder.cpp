/*
 * Turns the data of one helicopter level into scene objects under a single root, which is left
 * switched off until the level is chosen. One function builds each kind of content: rings,
 * checkpoints, goal, ground blocks, turrets, start pad and route markers. The route ties them
 * together, since rings and checkpoints are turned to the way of flight next to them and turrets
 * face its middle. Turrets come from the general combat template and are then adjusted, so changes
 * to that template reach them too.
 */
#include "scenes/heli/HeliLevelBuilder.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DamageBase.h"
#include "game/combat/DestroyHelicopter.h"
#include "game/combat/RadarItem.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/gameplay/WinCollider.h"
#include "game/racing/RingCheckPoint.h"
#include "game/racing/RingsCollection.h"
#include "scenes/heli/CombatPrefabs.h"
#include "scenes/common/SceneAudio.h"
#include "scenes/common/ToyShapes.h"
#include "scenes/common/RouteMarkers.h"

namespace scenes::levels {

namespace {

using engine::Object;
using engine::Vec3;
using Heliwing::Radar::RadarItem;
using Heliwing::Radar::RadarTargetType;
namespace colours = toy::colours;

// With the tube's 0.18 taken off, the opening has a radius of 2.02, little more than the 1.8 half
// span of the main rotor. The checkpoints are wider and so easier to pass.
constexpr float kHeliRingRadius = 2.2f;
constexpr float kHeliCheckpointRadius = 2.8f;
// Turret rockets and bullets hurt a toy: a few hits, not one, bring the helicopter down.
constexpr int kTurretRocketDamage = 10;
// These two replace the 5 and 25 that the bullet and missile templates carry; the helicopter's own
// shots keep the template values.
constexpr int kTurretBulletDamage = 2;

// A ring hanging across the way at `at`, its trigger a thin box along the way.
Object& hangingRing(engine::Host& host, engine::Transform* parent, const std::string& name, Vec3 at,
                    float yaw, float radius, const engine::MeshPtr& mesh, engine::Color colour) {
    // The torus lies flat with its hole along Y. The 90 degree pitch stands it up, and the yaw
    // turns the hole to the way of flight.
    Object& o = toy::shape(host, parent, name, mesh, toy::paint(colour), at, {90, yaw, 0});
    // The size is in the ring's own space, where Y is the hole's axis, so the 1.0 is the depth
    // along the way. The box is square, so its corners reach a little outside the round hoop.
    o.addComponent<engine::BoxCollider>(
        engine::BoxColliderDesc{.size = {2 * radius, 1.0f, 2 * radius}, .isTrigger = true});
    return o;
}

// Order matters: the last ring in the list becomes the pink "FinalPoint" and the others are
// "Point". A level with a single ring has only the final one, and an empty list leaves an empty
// holder.
void buildRings(engine::Host& host, Object& root, const HeliLevel& level) {
    // Built once and shared by the rings of all levels.
    static const engine::MeshPtr mesh = engine::MeshFactory::torus(kHeliRingRadius, 0.18f, 24, 8);
    Object& holder = host.createObject("Rings", &root.transform());
    for (std::size_t i = 0; i < level.rings.size(); ++i) {
        const bool last = i + 1 == level.rings.size();
        const Vec3 at = level.rings[i];
        Object& ring = hangingRing(host, &holder.transform(), "Ring" + std::to_string(i + 1), at,
                                   flightYaw(level.route, at), kHeliRingRadius, mesh,
                                   last ? colours::pink : colours::yellow);
        ring.setTag(last ? "FinalPoint" : "Point");
        ring.addComponent<RingsCollection>();
    }
}

// Makes a chain in which only the first checkpoint starts active and each one refers to the next.
// The links are set in a second loop because the next object does not exist yet while the first
// loop runs.
void buildCheckpoints(engine::Host& host, Object& root, const HeliLevel& level) {
    static const engine::MeshPtr mesh = engine::MeshFactory::torus(kHeliCheckpointRadius, 0.14f, 24, 6);
    Object& chain = host.createObject("CheckPoints" + std::to_string(level.level), &root.transform());
    std::vector<RingCheckPoint*> points;
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const Vec3 at = level.checkpoints[i];
        Object& cp = hangingRing(host, &chain.transform(), "CP" + std::to_string(i + 1), at,
                                 flightYaw(level.route, at), kHeliCheckpointRadius, mesh, colours::teal);
        // The passing effect is the first child: a puff of sparkles.
        Object& burst = host.createObject("Sparkles", &cp.transform());
        burst.addComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.startColor = colours::teal,
                                                                              .startSize = 0.3f,
                                                                              .startSpeed = 3,
                                                                              .startLifetime = 0.7f,
                                                                              .emissionRate = 60,
                                                                              .maxParticles = 60,
                                                                              .duration = 0.5f,
                                                                              .looping = false,
                                                                              .shapeAngle = 80});
        // Kept off so that the sparkles do not play when the level starts.
        burst.setActive(false);
        cp.addComponent<engine::AudioSource>(
            engine::AudioSourceDesc{.clip = audio::ringChime(), .volume = 0.6f, .playOnAwake = false});
        points.push_back(&cp.addComponent<RingCheckPoint>());
        if (i > 0) cp.setActive(false);
    }
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    // The last checkpoint gets no next point.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        points[i]->nextPoint = points[i + 1]->object();
}

void buildGoal(engine::Host& host, Object& root, const HeliLevel& level) {
    const HeliGoal& g = level.goal;
    Object& goal = host.createObject("Goal", &root.transform());
    // The centre is the middle of the trigger in height as well, so the frame's parts are placed
    // around it and the bar goes up by half the height.
    goal.transform().setLocalPosition(g.centre);
    goal.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = g.size, .isTrigger = true});
    goal.addComponent<WinCollider>();
    // A chequered frame marks it: two posts and a top bar, open in the middle.
    const bool acrossX = g.size.x >= g.size.z;
    // The frame spans the wider horizontal side. A goal of size (8, 6, 2) gets posts at x ±4 and
    // an 8 long bar 3 above the centre; equal sides count as lying across X.
    const float half = (acrossX ? g.size.x : g.size.z) / 2;
    const Vec3 side = acrossX ? Vec3{half, 0, 0} : Vec3{0, 0, half};
    for (float s : {-1.0f, 1.0f})
        toy::block(host, &goal.transform(), "Post", {0.5f, g.size.y, 0.5f}, side * s, colours::white,
                   toy::Solid::None);
    toy::block(host, &goal.transform(), "Bar",
               acrossX ? Vec3{2 * half, 0.5f, 0.5f} : Vec3{0.5f, 0.5f, 2 * half}, {0, g.size.y / 2, 0},
               colours::red, toy::Solid::None);
}

void buildBlocks(engine::Host& host, Object& root, const HeliLevel& level) {
    Object& holder = host.createObject("GroundBlocks", &root.transform());
    int n = 0;
    for (const GroundBlock& b : level.blocks) {
        Object& block =
            toy::block(host, &holder.transform(), "Block" + std::to_string(++n), b.size, b.centre, b.colour);
        // Set on breaking and plain blocks alike, so both count as ground.
        block.setTag("Ground");
        // Plain blocks end here, with no destroy script and no radar mark.
        if (!b.breaks) continue;
        block.addComponent<DestroyHelicopter>().Effect = scenes::ExplosionTemplate();
        block.addComponent<RadarItem>().TargetType = RadarTargetType::Building;
    }
}

// The turret's launcher made gentler for a toy and, for a gun turret, firing bullets.
engine::Prefab turretTemplate(const TurretSpot& spot) {
    TurretDesc desc;
    desc.distance = spot.range;
    if (spot.kind == TurretKind::Guns) {
        desc.fireRate = 0.3f;
        // A full load is 8 bullets of 2 damage, 16 in all, close to the rocket turret's 2 rockets
        // of 10, which make 20.
        desc.ammo = 8;
        desc.reloadTime = 3;
    } else {
        desc.fireRate = 1.2f;
        desc.ammo = 2;
        desc.reloadTime = 6;
    }
    // Captured by value in the new prefab, which first runs this recipe and then changes the
    // result.
    const engine::Prefab base = TurretTemplate(desc);
    const bool guns = spot.kind == TurretKind::Guns;
    return {guns ? "GunTurret" : "RocketTurret", [base, guns](Object& root) {
                base.build(root);
                // The true also takes in inactive children, which matters because the turret may
                // be built under a root that is switched off.
                auto* launcher = root.getComponentInChildren<Heliwing::Weapons::WeaponLauncher>(true);
                if (!launcher) return;
                const engine::Prefab shot = guns ? BulletTemplate() : MissileTemplate(true);
                const int damage = guns ? kTurretBulletDamage : kTurretRocketDamage;
                // Wraps the projectile's recipe so that the lower damage is set on each copy as it
                // is built, leaving the shared templates untouched.
                launcher->Missile = {shot.name, [shot, damage](Object& projectile) {
                                         shot.build(projectile);
                                         if (auto* warhead =
                                                 projectile.getComponent<Heliwing::Weapons::DamageBase>())
                                             warhead->Damage = damage;
                                     }};
                // The level's root is switched off when the turret is built and on when the level
                // starts; the controller then wakes before its children count as active and would
                // find no launcher on its own, so it is handed its one launcher here.
                if (auto* weapons = root.getComponent<Heliwing::Weapons::WeaponController>())
                    weapons->Weapons = {engine::Ref<Heliwing::Weapons::WeaponLauncher>(*launcher)};
                // The base turret is set up for seeking rockets, so a gun turret must change the
                // weapon type and the seeking along with the projectile.
                if (guns) {
                    launcher->WeaponType = Heliwing::Weapons::WeaponType::WeaponMinigun;
                    launcher->Seeker = false;
                    launcher->Spread = 3;
                }
                root.addComponent<RadarItem>().TargetType =
                    guns ? RadarTargetType::Turrel : RadarTargetType::RocketTurrel;
            }};
}

void buildTurrets(engine::Host& host, Object& root, const HeliLevel& level) {
    Object& holder = host.createObject("Turrets", &root.transform());
    for (const TurretSpot& spot : level.turrets) {
        // Aims at the route's middle waypoint, so the route must not be empty. With five waypoints
        // that is index 2.
        const Vec3 to = level.route[level.route.size() / 2] - spot.position;
        // Taking x before z gives 0 for +Z and 90 for +X. Height is left out, so the turret stays
        // upright.
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        host.instantiate(turretTemplate(spot), spot.position, engine::math::euler(0, yaw, 0),
                         &holder.transform());
    }
}

void buildStartPad(engine::Host& host, Object& root, const HeliLevel& level) {
    // Only a low start gets a pad: the helicopter hovers just above it.
    if (level.start.position.y > 5) return;
    // The pad is 0.3 thick and rests on the floor. The mark's centre is 0.17 higher, which puts
    // its underside on the pad's top.
    const Vec3 at{level.start.position.x, 0.15f, level.start.position.z};
    toy::column(host, &root.transform(), "LandingPad", 2.6f, 0.3f, at, colours::grey);
    toy::block(host, &root.transform(), "PadMark", {2.6f, 0.04f, 0.6f}, at + Vec3{0, 0.17f, 0},
               colours::yellow, toy::Solid::None);
}

} // namespace

// Gives the heading, in degrees, of the route leg that starts at the waypoint nearest to the
// point. The route needs at least two waypoints, because the last one has to borrow the leg before
// it. For the route (0,0,0), (0,0,10), (10,0,10), a point near the second waypoint gets 90, the
// heading of the leg toward +X.
float flightYaw(const std::vector<engine::Vec3>& route, const engine::Vec3& point) {
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < route.size(); ++i) {
        const float d = glm::distance(route[i], point);
        // The comma keeps both assignments under the if. On a tie the earlier waypoint stays.
        if (d < best) best = d, nearest = i;
    }
    // No leg starts at the last waypoint, so there the leg that arrives at it is used.
    const Vec3 from = nearest + 1 < route.size() ? route[nearest] : route[nearest - 1];
    const Vec3 to = nearest + 1 < route.size() ? route[nearest + 1] : route[nearest];
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

// The caller gets an inactive root and switches it on to start the level. Children keep their own
// active flags, so the later checkpoints stay hidden even then.
engine::Object& buildHeliLevel(engine::Host& host, const HeliLevel& level) {
    Object& root = host.createObject("HeliLevel" + std::to_string(level.level));
    buildRings(host, root, level);
    buildCheckpoints(host, root, level);
    buildGoal(host, root, level);
    buildBlocks(host, root, level);
    buildTurrets(host, root, level);
    buildStartPad(host, root, level);
    buildRouteMarkers(host, root, level.level, level.route);
    // Done last, after the whole tree has been built beneath it.
    root.setActive(false);
    return root;
}

// Makes an empty object that only carries a pose. Its position is local to the markers parent, and
// only the yaw is kept, so the marker is level.
engine::Object& buildHeliMarker(engine::Host& host, engine::Transform& markers, const std::string& name,
                                const HeliPose& pose) {
    Object& marker = host.createObject(name, &markers);
    marker.transform().setLocalPosition(pose.position);
    marker.transform().setLocalEulerAngles({0, pose.yaw, 0});
    return marker;
}

} // namespace scenes::levels
