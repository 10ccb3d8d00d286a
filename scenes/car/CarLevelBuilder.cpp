/*
 * Turns the data of one car level into objects under a single root: the road, the goal,
 * collectable rings, checkpoints, speed pads, ramps, patrolling enemies and route markers. Rings
 * and checkpoints ask the route which way it runs at their place and turn to face along it. Their
 * meshes and the painted textures are made once and shared between levels. The finished root is
 * switched off, and the start marker is made apart from it, under a parent of its own.
 */
#include "scenes/car/CarLevelBuilder.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/effects/GlowMaterial.h"
#include "game/effects/RepeatTexture.h"
#include "game/gameplay/WinCollider.h"
#include "game/racing/BoatSpeedup.h"
#include "game/racing/RingCheckPoint.h"
#include "game/racing/RingsCollection.h"
#include "kits/paths/PathMover.h"
#include "scenes/common/SceneAudio.h"
#include "scenes/common/ToyShapes.h"
#include "scenes/common/RouteMarkers.h"

namespace scenes::levels {

namespace {

using engine::Object;
using engine::Vec3;
namespace colours = toy::colours;

constexpr float kCarRingRadius = 1.1f;
constexpr float kCarCheckpointRadius = 1.5f;

using engine::math::flat;

engine::MeshPtr ringMesh(float radius, float tube) {
    return engine::MeshFactory::torus(radius, tube, 24, 8);
}

// A ring standing upright across the way: its own object turned to face along the route, so a
// trigger box (thin along the way) and the mesh can sit on it.
Object& uprightRing(engine::Host& host, engine::Transform* parent, const std::string& name, Vec3 at, float yaw,
                    float radius, const engine::MeshPtr& mesh, engine::Color colour) {
    // The height in at is ignored: the centre is put at radius + 0.05, 1.15 for a ring and 1.55
    // for a checkpoint, so both sizes stand on the ground. yaw is in degrees, as routeYaw returns
    // it.
    Object& o = toy::shape(host, parent, name, mesh, toy::paint(colour), {at.x, radius + 0.05f, at.z}, {90, yaw, 0});
    // After the quarter turn about x the ring's axis (local y) runs along the way.
    o.addComponent<engine::BoxCollider>(
        engine::BoxColliderDesc{.size = {2 * radius, 0.8f, 2 * radius}, .isTrigger = true});
    return o;
}

void buildRings(engine::Host& host, Object& root, const CarLevel& level) {
    // The mesh is made on the first call and then shared by the rings of all levels, so it must
    // not be altered for a single ring.
    static const engine::MeshPtr mesh = ringMesh(kCarRingRadius, 0.12f);
    Object& holder = host.createObject("Rings", &root.transform());
    for (std::size_t i = 0; i < level.rings.size(); ++i) {
        // The last ring in the list gets its own colour and the tag \"FinalPoint\", so the order
        // of level.rings matters. A lone ring is at once the first and the final one.
        const bool last = i + 1 == level.rings.size();
        const Vec3 at = level.rings[i];
        Object& ring = uprightRing(host, &holder.transform(), "Ring" + std::to_string(i + 1), at,
                                   routeYaw(level.route, at), kCarRingRadius, mesh, last ? colours::pink : colours::yellow);
        ring.setTag(last ? "FinalPoint" : "Point");
        ring.addComponent<RingsCollection>();
    }
}

// Builds the checkpoints as a chain: each is made with its effect and sound, and they are linked
// at the end. Only the first is left active.
void buildCheckpoints(engine::Host& host, Object& root, const CarLevel& level) {
    static const engine::MeshPtr mesh = ringMesh(kCarCheckpointRadius, 0.18f);
    Object& chain = host.createObject("CheckPoints" + std::to_string(level.level), &root.transform());
    std::vector<RingCheckPoint*> points;
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const Vec3 at = level.checkpoints[i];
        Object& cp = uprightRing(host, &chain.transform(), "CP" + std::to_string(i + 1), at,
                                 routeYaw(level.route, at), kCarCheckpointRadius, mesh, colours::orange);
        cp.setTag("CheckPoint");
        // The passing effect is the first child: a burst of stars.
        Object& burst = host.createObject("Burst", &cp.transform());
        // The ring is turned 90 degrees about x, and this turn undoes it, so the burst's own axes
        // are upright again with z along the way.
        burst.transform().setLocalEulerAngles({-90, 0, 0});
        // Sixty a second for 0.6 seconds makes about 36 stars, well under the cap of 80. A longer
        // duration or a higher rate should be checked against that cap.
        burst.addComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.startColor = colours::yellow,
                                                                                .startSize = 0.25f,
                                                                                .startSpeed = 3,
                                                                                .startLifetime = 0.8f,
                                                                                .emissionRate = 60,
                                                                                .maxParticles = 80,
                                                                                .duration = 0.6f,
                                                                                .looping = false,
                                                                                .shapeAngle = 60,
                                                                                .gravityModifier = 0.3f});
        // Left off, so the stars do not fly as soon as the level is built. Because the effect is
        // taken to be the first child, new children of cp belong after it.
        burst.setActive(false);
        cp.addComponent<engine::AudioSource>(
            engine::AudioSourceDesc{.clip = audio::ringChime(), .volume = 0.7f, .playOnAwake = false});
        points.push_back(&cp.addComponent<RingCheckPoint>());
        if (i > 0) cp.setActive(false);
    }
    // Linking waits for a second pass because each point needs the object of the one after it. The
    // last point's nextPoint is left unset. Writing i + 1 < size() also keeps an empty list from
    // wrapping the unsigned count below zero.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i]->nextPoint = points[i + 1]->object();
}

engine::TexturePtr chevrons() {
    static const engine::TexturePtr texture = [] {
        auto t = engine::TextureFactory::solid(16, 16, colours::orange);
        const auto bright = engine::TextureFactory::toRgba8(colours::yellow);
        // The shift grows by one per column up to the middle and falls again, which bends the
        // stripes into arrows. In column 0 rows 0 to 2 are bright, in column 7 rows 1 to 3. The
        // pattern repeats every 8 rows, so it wraps without a seam on the 16-row tile, as a
        // scrolling texture needs.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (((y + (x < 8 ? x : 15 - x)) % 8) < 3) t->setPixel(x, y, bright);
        return t;
    }();
    return texture;
}

void buildPads(engine::Host& host, Object& root, const CarLevel& level) {
    Object& holder = host.createObject("SpeedPads", &root.transform());
    for (std::size_t i = 0; i < level.pads.size(); ++i) {
        const MarkerPose& pad = level.pads[i];
        Object& o = host.createObject("SpeedPad" + std::to_string(i + 1), &holder.transform());
        o.transform().setLocalPosition(pad.position);
        o.transform().setLocalEulerAngles({0, pad.yaw, 0});
        // The trigger covers the same 2.2 by 2.6 as the visible slab and reaches from the ground
        // to a height of 1. If one size changes, the other must follow, or the pad will act where
        // no arrows are seen.
        o.addComponent<engine::BoxCollider>(
            engine::BoxColliderDesc{.centre = {0, 0.5f, 0}, .size = {2.2f, 1.0f, 2.6f}, .isTrigger = true});
        o.addComponent<engine::AudioSource>(
            engine::AudioSourceDesc{.clip = audio::boostWhoosh(), .volume = 0.7f, .playOnAwake = false});
        o.addComponent<BoatSpeedup>();
        auto material = std::make_shared<engine::Material>("Standard", "Speed pad");
        material->setColor(colours::white);
        material->setMainTexture(chevrons());
        static const engine::MeshPtr slab = engine::MeshFactory::cube({2.2f, 0.04f, 2.6f});
        Object& look = toy::shape(host, &o.transform(), "Arrows", slab, material, {0, 0.03f, 0});
        auto& scroll = look.addComponent<RepeatTexture>();
        scroll.rotate = RepeatTexture::RotateType::RepeatY;
        scroll.scrollSpeed = -1.5f;
    }
}

// A toy play-mat road along the course line, so a child sees at once where to drive: grey
// strips with a dashed white middle line, round patches at the bends, all flat and without
// colliders (the car drives over it as over the floor).
engine::TexturePtr roadMarkings() {
    static const engine::TexturePtr texture = [] {
        auto t = engine::TextureFactory::solid(16, 16, colours::asphalt);
        // The cube's top face runs its u along z, so the dash lies along the strip.
        const auto dash = engine::TextureFactory::toRgba8(colours::white);
        // The dash fills half the tile's length and its two middle rows, so repeated tiles give
        // dashes and gaps of equal length. The yellow edge rows below run the full length and join
        // into unbroken lines.
        for (int x = 0; x < 8; ++x)
            for (int y = 7; y < 9; ++y) t->setPixel(x, y, dash);
        const auto edge = engine::TextureFactory::toRgba8(colours::yellow);
        for (int x = 0; x < 16; ++x) {
            t->setPixel(x, 0, edge);
            t->setPixel(x, 15, edge);
        }
        return t;
    }();
    return texture;
}

void buildRoad(engine::Host& host, Object& root, const CarLevel& level) {
    // A strip needs two points, so a shorter route draws nothing, not even the empty holder.
    if (!level.drawRoad || level.route.size() < 2) return;
    Object& holder = host.createObject("Road", &root.transform());
    static const engine::MeshPtr slab = engine::MeshFactory::cube({1, 1, 1});
    // The strips' top at 0.035 lies above the living-room rug, whose top is at 0.02, so the road
    // is not hidden where it crosses it.
    constexpr float kWidth = 3.0f, kThick = 0.02f, kTop = 0.035f;
    for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
        Vec3 a = flat(level.route[i]);
        const Vec3 b = flat(level.route[i + 1]);
        // Repeated points are skipped, since they have no direction to normalise. If the first two
        // coincide, no strip gets the extension behind the start.
        if (glm::length(b - a) < 0.01f) continue;
        // The first strip reaches back behind the start, under the chase camera's view.
        if (i == 0) a -= 4.0f * glm::normalize(b - a);
        // Measured only after a has moved, so the first strip's length, centre and markings all
        // include the extra 4: a first segment of 10 gives a strip of 14.
        const float length = glm::length(b - a);
        auto material = std::make_shared<engine::Material>("Standard", "Road");
        material->setColor(colours::white);
        material->setMainTexture(roadMarkings());
        // One tile covers 3 units whatever the strip's length: a strip of 12 repeats it 4 times,
        // with dashes of 1.5 and gaps of 1.5.
        material->setMainTextureScale({length / 3.0f, 1});
        const Vec3 mid = 0.5f * (a + b);
        Object& strip = toy::shape(host, &holder.transform(), "Strip" + std::to_string(i + 1), slab, material,
                                   {mid.x, kTop - kThick / 2, mid.z},
                                   {0, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0});
        strip.transform().setLocalScale({kWidth, kThick, length});
    }
    // Round patches fill the joints, a little lower so the strips' markings stay on top.
    for (std::size_t i = 1; i + 1 < level.route.size(); ++i) {
        const Vec3 at = flat(level.route[i]);
        // The radius is half the road's width, so the disc meets the outer edges of both strips
        // and fills the wedge between them. Only inner points get one; the two ends of the route
        // do not.
        toy::column(host, &holder.transform(), "Bend" + std::to_string(i), kWidth / 2, kThick,
                    {at.x, kTop - kThick / 2 - 0.004f, at.z}, colours::asphalt, toy::Solid::None);
    }
}

void buildRamps(engine::Host& host, Object& root, const CarLevel& level) {
    Object& holder = host.createObject("Ramps", &root.transform());
    for (std::size_t i = 0; i < level.ramps.size(); ++i) {
        const RampSpot& r = level.ramps[i];
        toy::ramp(host, &holder.transform(), "Ramp" + std::to_string(i + 1), r.position, r.yaw, r.length, r.width,
                  r.height, i % 2 == 0 ? colours::purple : colours::teal);
    }
}

void buildEnemies(engine::Host& host, Object& root, const CarLevel& level) {
    Object& holder = host.createObject("DummyEnemies", &root.transform());
    // The colours repeat when a level has more enemies than entries: the fifth is red again.
    const engine::Color looks[] = {colours::red, colours::blue, colours::purple, colours::orange};
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const DummyPatrol& patrol = level.enemies[i];
        Object& enemy = host.createObject("DummyEnemy" + std::to_string(i + 1), &holder.transform());
        enemy.setTag("DummyEnemy");
        // patrol.points must not be empty, since front() is read without a check.
        enemy.transform().setLocalPosition(patrol.points.front());
        // The body is kinematic and without gravity because PathMover decides where it goes; a
        // dynamic body would be pushed off its path by collisions.
        enemy.addComponent<engine::Rigidbody>(engine::RigidbodyDesc{.useGravity = false, .isKinematic = true});
        enemy.addComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = patrol.radius});
        auto& mover = enemy.addComponent<kits::paths::PathMover>(kits::paths::SplinePath(patrol.points));
        mover.speed = patrol.speed;
        mover.mode = kits::paths::PathEndMode::PingPong;
        // The eyes below are placed towards the toy's +z, so turning it along the path is what
        // makes them look where it goes.
        mover.faceAlongPath = true;
        // startAt is a share of the path, not a distance: 0.5 on a path of length 12 starts the
        // toy 6 along it. This lets patrols of different lengths be staggered in the same way.
        mover.startDistance = patrol.startAt * mover.path.length();
        // A spinning-top toy: a ball with a band and a knob, all of it looks, the ball collides.
        const engine::Color colour = looks[i % std::size(looks)];
        toy::ball(host, &enemy.transform(), "Ball", patrol.radius, {0, 0, 0}, colour, toy::Solid::None);
        // The band is 2 percent wider than the ball; at the same radius or less it would be buried
        // in it.
        toy::column(host, &enemy.transform(), "Band", patrol.radius * 1.02f, patrol.radius * 0.3f, {0, 0, 0},
                    colours::white, toy::Solid::None);
        toy::ball(host, &enemy.transform(), "Knob", patrol.radius * 0.3f, {0, patrol.radius, 0}, colours::yellow,
                  toy::Solid::None);
        // Eyes, so a child sees which way it rolls.
        for (float side : {-1.0f, 1.0f})
            toy::ball(host, &enemy.transform(), "Eye", patrol.radius * 0.18f,
                      {side * patrol.radius * 0.35f, patrol.radius * 0.3f, patrol.radius * 0.85f}, colours::ink,
                      toy::Solid::None);
    }
}

void buildGoal(engine::Host& host, Object& root, const CarLevel& level) {
    const GoalBox& g = level.goal;
    Object& goal = host.createObject("Goal", &root.transform());
    goal.transform().setLocalPosition(g.centre);
    goal.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = g.size, .isTrigger = true});
    goal.addComponent<WinCollider>();
    // Two posts and a chequered banner across the wider side.
    const bool acrossX = g.size.x >= g.size.z;
    // The posts stand at the ends of the wider side. A goal 6 wide in x and 1 deep in z gets them
    // at x = -3 and 3; equal sides count as across x.
    const float half = 0.5f * (acrossX ? g.size.x : g.size.z);
    // The goal object sits at the trigger's centre, so the ground is at -centre.y in its local
    // space. With the centre at 1.5, base is -1.5, and a post of 3.2 centred at base + 1.6 stands
    // exactly on the ground.
    const float base = -g.centre.y;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at = acrossX ? Vec3{side * half, base + 1.6f, 0} : Vec3{0, base + 1.6f, side * half};
        toy::column(host, &goal.transform(), "Post", 0.15f, 3.2f, at, colours::white, toy::Solid::None);
    }
    auto flag = std::make_shared<engine::Material>("Standard", "Goal banner");
    flag->setColor(colours::white);
    flag->setMainTexture(engine::TextureFactory::checker(16, 4, 2, colours::ink, colours::white));
    flag->setColor("_EmissionColor", {0.5f, 0.45f, 0.1f, 1});
    static const engine::MeshPtr banner = engine::MeshFactory::cube({1, 1, 1});
    // The banner is always long in its own x, so a goal across z needs the quarter turn. It hangs
    // from 2.7 to 3.3 above the ground, across the tops of the posts.
    Object& b = toy::shape(host, &goal.transform(), "Banner", banner, flag, {0, base + 3.0f, 0}, {0, acrossX ? 0.0f : 90.0f, 0});
    b.transform().setLocalScale({2 * half, 0.6f, 0.08f});
    b.addComponent<GlowMaterial>().firstDelay = 0.6f;
    // A finish strip on the ground.
    toy::block(host, &goal.transform(), "Line", acrossX ? Vec3{2 * half, 0.05f, 0.5f} : Vec3{0.5f, 0.05f, 2 * half},
               {0, base + 0.025f, 0}, colours::white, toy::Solid::None);
}

} // namespace

// Finds the segment of the route nearest to the point and returns its unit direction. For a route
// (0,0,0), (0,0,10), (10,0,10) and the point (4,0,9), the first segment is 4 away and the second
// 1, so the result is +x. A route with fewer than two points, or with all its points in one place,
// gives +z.
Vec3 routeHeading(const std::vector<Vec3>& route, const Vec3& point) {
    if (route.size() < 2) return {0, 0, 1};
    float best = std::numeric_limits<float>::max();
    Vec3 heading{0, 0, 1};
    const Vec3 p = flat(point);
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 a = flat(route[i]), b = flat(route[i + 1]);
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Coinciding points would make the division by len2 below a division by zero.
        if (len2 <= 0) continue;
        // Clamping keeps the nearest spot on the segment itself. Without it the distance would be
        // to the endless line, and a far segment that happens to point this way could win.
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const float d = glm::length(p - (a + t * ab));
        // The strict comparison lets the earlier segment win a tie, so an item set exactly on a
        // bend faces along the way that leads into it.
        if (d < best) {
            best = d;
            heading = ab / std::sqrt(len2);
        }
    }
    return heading;
}

float routeYaw(const std::vector<Vec3>& route, const Vec3& point) {
    const Vec3 h = routeHeading(route, point);
    // With x before z the angle counts from +z, as a turn about y does here: +z gives 0, +x gives
    // 90 and -z gives 180.
    return glm::degrees(std::atan2(h.x, h.z));
}

engine::Object& buildCarLevel(engine::Host& host, const CarLevel& level) {
    Object& root = host.createObject("Level" + std::to_string(level.level));
    buildRoad(host, root, level);
    buildGoal(host, root, level);
    buildRings(host, root, level);
    buildCheckpoints(host, root, level);
    buildPads(host, root, level);
    buildRamps(host, root, level);
    buildEnemies(host, root, level);
    buildRouteMarkers(host, root, level.level, level.route);
    // Switched off only once all parts are in place; the caller gets a hidden level and has to
    // switch it on.
    root.setActive(false);
    return root;
}

// The marker hangs under markers and not under the level's root, so it does not depend on whether
// that level is switched on.
engine::Object& buildStartMarker(engine::Host& host, engine::Transform& markers, const CarLevel& level) {
    Object& marker = host.createObject("Start" + std::to_string(level.level), &markers);
    marker.transform().setLocalPosition(level.start.position);
    marker.transform().setLocalEulerAngles({0, level.start.yaw, 0});
    return marker;
}

} // namespace scenes::levels
