/*
 * Builds the four surroundings the toy car drives in out of plain blocks, balls and columns. Each
 * place function receives the host and its root in a Place, lays a floor whose top is at y = 0,
 * puts walls round it and stands its furniture or plants on that level. Parts made with
 * Solid::None are looks only and have no collider. The circuit alone also reads a level's route,
 * to lay its track along it.
 */
#include "scenes/car/CarEnvironments.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/TextureFactory.h"
#include "game/effects/SetTag.h"
#include "scenes/common/ToyShapes.h"
#include "scenes/common/EnvironmentKit.h"

namespace scenes::levels {

namespace {

using engine::Object;
using engine::Transform;
using engine::Vec3;
using toy::Solid;
namespace colours = toy::colours;

constexpr float kCarHalfSize = kEnvironmentHalfSize;
using Place = EnvironmentPlace;

Object& floorOf(Place p, engine::Color colour, engine::TexturePtr texture) {
    auto material = std::make_shared<engine::Material>("Standard", "Floor");
    material->setColor(colour);
    material->setMainTexture(std::move(texture));
    material->setMainTextureScale({12, 12});
    // One unit cube is made on the first call and shared by the floors; the scale below gives it
    // its size. It is 1 thick and centred at -0.5, so its top lies at y = 0, the level that the
    // heights in this file count from.
    static const engine::MeshPtr slab = engine::MeshFactory::cube({1, 1, 1});
    Object& ground = toy::shape(p.host, p.root, "Ground", slab, material, {0, -0.5f, 0});
    ground.transform().setLocalScale({2 * kCarHalfSize + 4, 1, 2 * kCarHalfSize + 4});
    ground.addComponent<engine::BoxCollider>();
    ground.addComponent<SetTag>()._tag = "Ground";
    return ground;
}

// All measures grow with size, and the trunk's centre is at half its height, so its foot stays on
// the ground; at.y is not used. With size 1 the trunk ends at 3 and the lower crown begins at 2,
// so the two overlap. The crowns have no collider.
void tree(Place p, Vec3 at, float size) {
    toy::column(p.host, p.root, "Trunk", 0.5f * size, 3 * size, {at.x, 1.5f * size, at.z}, colours::brown);
    toy::ball(p.host, p.root, "Leaves", 2.2f * size, {at.x, 4.2f * size, at.z}, colours::darkGreen, Solid::None);
    toy::ball(p.host, p.root, "Leaves", 1.5f * size, {at.x + 1.2f * size, 5.4f * size, at.z + 0.6f * size},
              colours::green, Solid::None);
}

void flowerBed(Place p, Vec3 at, float w, float d) {
    toy::block(p.host, p.root, "Bed", {w, 0.5f, d}, {at.x, 0.25f, at.z}, colours::brown);
    const engine::Color petals[] = {colours::pink, colours::yellow, colours::red, colours::purple, colours::white};
    int n = 0;
    // Flowers stand 1.6 apart, starting 0.8 inside the edge: a 5 by 10 bed gets 3 rows of 6. n
    // runs on from row to row, so the second row starts at petals[6 % 5], yellow, and the colours
    // shift instead of forming stripes.
    for (float x = -w / 2 + 0.8f; x < w / 2; x += 1.6f)
        for (float z = -d / 2 + 0.8f; z < d / 2; z += 1.6f, ++n) {
            toy::block(p.host, p.root, "Stem", {0.1f, 0.8f, 0.1f}, {at.x + x, 0.9f, at.z + z}, colours::green,
                       Solid::None);
            toy::ball(p.host, p.root, "Flower", 0.35f, {at.x + x, 1.35f, at.z + z}, petals[n % 5], Solid::None);
        }
}

void toyBlocks(Place p, Vec3 at) {
    // Solid::Static is spelled out only because the rotation comes after it in the argument list.
    // The two lower cubes reach up to 2, and the third, centred at 3 and between them in x, rests
    // on both.
    toy::block(p.host, p.root, "ToyBlock", {2, 2, 2}, {at.x, 1, at.z}, colours::red, Solid::Static, {0, 15, 0});
    toy::block(p.host, p.root, "ToyBlock", {2, 2, 2}, {at.x + 2.3f, 1, at.z + 0.4f}, colours::blue, Solid::Static,
               {0, -10, 0});
    toy::block(p.host, p.root, "ToyBlock", {2, 2, 2}, {at.x + 1.1f, 3, at.z + 0.2f}, colours::yellow, Solid::Static,
               {0, 30, 0});
}

// Living room: a wooden floor with a big rug, the sofa, the coffee table the course runs under,
// an armchair, the TV stand, a bookshelf, toys and a lamp.
void livingRoom(Place p) {
    floorOf(p, colours::white, engine::TextureFactory::noise(32, 32, 11, {0.80f, 0.62f, 0.42f, 1}, {0.92f, 0.78f, 0.58f, 1}, 8));
    boundaryWalls(p, 14, colours::cream);
    // The rug's top is at 0.02 and the border's at 0.0155, so the two never share a plane and
    // flicker. The border is 4 larger each way and shows as a rim 2 wide.
    toy::block(p.host, p.root, "Rug", {46, 0.02f, 40}, {0, 0.01f, 0}, colours::teal, Solid::None);
    toy::block(p.host, p.root, "RugBorder", {50, 0.015f, 44}, {0, 0.008f, 0}, colours::yellow, Solid::None);
    // Sofa behind the start.
    toy::block(p.host, p.root, "SofaSeat", {16, 2.4f, 6}, {-20, 1.2f, 30}, colours::blue);
    toy::block(p.host, p.root, "SofaBack", {16, 4, 1.8f}, {-20, 3.2f, 32.6f}, colours::blue);
    // The arms begin where the 16-wide seat ends, at x = -28 and -12; a change to the seat's width
    // has to move them too.
    toy::block(p.host, p.root, "SofaArm", {1.8f, 3.4f, 6}, {-28.9f, 1.7f, 30}, colours::purple);
    toy::block(p.host, p.root, "SofaArm", {1.8f, 3.4f, 6}, {-11.1f, 1.7f, 30}, colours::purple);
    toy::block(p.host, p.root, "Cushion", {4, 1.6f, 0.8f}, {-24, 3.2f, 31.3f}, colours::pink, Solid::None);
    toy::block(p.host, p.root, "Cushion", {4, 1.6f, 0.8f}, {-16, 3.2f, 31.3f}, colours::yellow, Solid::None);
    // The coffee table over the way.
    toy::block(p.host, p.root, "TableTop", {11, 0.5f, 11}, {-21, 2.9f, 2}, colours::wood);
    // The car has to pass under this table: the top's underside is at 2.65, and the legs, 10 apart
    // and 0.6 thick, leave 9.4 between them.
    for (float x : {-26.0f, -16.0f})
        for (float z : {-3.0f, 7.0f})
            toy::block(p.host, p.root, "TableLeg", {0.6f, 2.7f, 0.6f}, {x, 1.35f, z}, colours::brown);
    toy::column(p.host, p.root, "Cup", 0.6f, 1.0f, {-19, 3.65f, 4}, colours::red, Solid::None);
    // Armchair, TV stand and bookshelf.
    toy::block(p.host, p.root, "Armchair", {6, 2.4f, 6}, {-26, 1.2f, -26}, colours::orange);
    toy::block(p.host, p.root, "ArmchairBack", {6, 3.2f, 1.5f}, {-26, 2.8f, -29.2f}, colours::orange);
    toy::block(p.host, p.root, "TvStand", {10, 3, 3}, {20, 1.5f, -18}, colours::brown);
    toy::block(p.host, p.root, "Tv", {8, 4.5f, 0.5f}, {20, 5.25f, -18.5f}, colours::ink);
    toy::block(p.host, p.root, "Screen", {7.4f, 4, 0.1f}, {20, 5.25f, -18.2f}, colours::blue, Solid::None);
    toy::block(p.host, p.root, "Bookshelf", {2.5f, 10, 14}, {-50.5f, 5, -10}, colours::wood);
    // i % 3 picks one of three heights while z keeps advancing, so the books climb in two
    // diagonals. Book 4 stands at height 1.2 + 3.2 = 4.4 and z = -15 + 8.8 = -6.2.
    for (int i = 0; i < 6; ++i)
        toy::block(p.host, p.root, "Book", {1.2f, 2.2f, 1.0f}, {-49, 1.2f + 3.2f * (i % 3), -15.0f + 2.2f * i},
                   i % 2 ? colours::red : colours::green, Solid::None);
    toyBlocks(p, {0, 0, 15});
    toyBlocks(p, {-12, 0, -36});
    toyBlocks(p, {29, 0, 15});
    toy::ball(p.host, p.root, "BeachBall", 1.6f, {-44, 1.6f, -44}, colours::red);
    toy::column(p.host, p.root, "LampFoot", 1.2f, 0.4f, {46, 0.2f, 46}, colours::ink);
    toy::column(p.host, p.root, "LampPole", 0.2f, 9, {46, 4.5f, 46}, colours::grey);
    toy::column(p.host, p.root, "LampShade", 2, 2.5f, {46, 9.5f, 46}, colours::yellow, Solid::None);
}

// Back garden: grass, a fence, the house wall with its door, flower beds, a paddling pool, a
// shed, trees and a gnome.
void backGarden(Place p) {
    floorOf(p, colours::white, engine::TextureFactory::noise(32, 32, 3, {0.36f, 0.70f, 0.28f, 1}, {0.50f, 0.82f, 0.36f, 1}, 8));
    boundaryWalls(p, 3, colours::wood);
    for (int i = -12; i <= 12; ++i)
        toy::block(p.host, p.root, "Picket", {0.6f, 3.6f, 0.3f}, {4.0f * i, 1.8f, -kCarHalfSize + 0.2f}, colours::white,
                   Solid::None);
    toy::block(p.host, p.root, "HouseWall", {104, 16, 2}, {0, 8, kCarHalfSize + 2}, colours::cream);
    // The wall's inner face is at kCarHalfSize + 1. The door reaches from 0.7 to 1.1 past
    // kCarHalfSize, so it stands out 0.3 and is sunk 0.1 into the wall; the windows use the same
    // offset.
    toy::block(p.host, p.root, "Door", {5, 8, 0.4f}, {0, 4, kCarHalfSize + 0.9f}, colours::red, Solid::None);
    for (float x : {-20.0f, 20.0f})
        toy::block(p.host, p.root, "Window", {8, 5, 0.4f}, {x, 8, kCarHalfSize + 0.9f}, colours::teal, Solid::None);
    flowerBed(p, {-25, 0, -30}, 8, 4);
    flowerBed(p, {-26, 0, 0}, 5, 10);
    flowerBed(p, {-25, 0, 32}, 8, 4);
    flowerBed(p, {26, 0, -30}, 6, 6);
    flowerBed(p, {30, 0, 2}, 4, 10);
    flowerBed(p, {28, 0, 36}, 10, 4);
    // The rim is a full disc, not a ring, with its top at 0.6. The water disc is narrower and its
    // top is at 0.645, so it shows above the rim and leaves a blue edge 0.4 wide.
    toy::column(p.host, p.root, "PoolRim", 5, 0.6f, {-34, 0.3f, 14}, colours::blue);
    toy::column(p.host, p.root, "PoolWater", 4.6f, 0.05f, {-34, 0.62f, 14}, colours::teal, Solid::None);
    toy::ball(p.host, p.root, "DuckBody", 0.6f, {-33, 1.1f, 13}, colours::yellow, Solid::None);
    toy::block(p.host, p.root, "Shed", {8, 6, 6}, {38, 3, -16}, colours::brown);
    toy::block(p.host, p.root, "ShedRoof", {9, 0.6f, 7}, {38, 6.3f, -16}, colours::red);
    tree(p, {-40, 0, -12}, 1.4f);
    tree(p, {40, 0, 20}, 1.2f);
    tree(p, {-38, 0, 40}, 1.0f);
    tree(p, {36, 0, -40}, 1.3f);
    toy::column(p.host, p.root, "GnomeBody", 0.5f, 1.2f, {16, 0.6f, -20}, colours::blue);
    toy::ball(p.host, p.root, "GnomeHead", 0.4f, {16, 1.5f, -20}, colours::cream, Solid::None);
    toy::block(p.host, p.root, "GnomeHat", {0.6f, 0.9f, 0.6f}, {16, 2.2f, -20}, colours::red, Solid::None, {0, 45, 0});
}

// The park: grass with paths, a pond with a stone rim, trees, benches, a slide and a sandbox.
void park(Place p) {
    floorOf(p, colours::white, engine::TextureFactory::noise(32, 32, 7, {0.40f, 0.74f, 0.30f, 1}, {0.56f, 0.86f, 0.40f, 1}, 8));
    boundaryWalls(p, 2.5f, colours::darkGreen);
    toy::column(p.host, p.root, "PondWater", 6, 0.04f, {8, 0.02f, 8}, colours::blue, Solid::None);
    // Sixteen stones stand 22.5 degrees apart on a circle of 6.6 round the pond's centre. With a
    // radius of 0.9 they reach inwards over the water's edge at 6, and the even count lets the two
    // colours alternate without a break where the ring closes.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / 16.0f;
        toy::ball(p.host, p.root, "Stone", 0.9f, {8 + 6.6f * std::cos(a), 0.3f, 8 + 6.6f * std::sin(a)},
                  i % 2 ? colours::grey : colours::cream);
    }
    toy::block(p.host, p.root, "Lily", {1.4f, 0.06f, 1.4f}, {6, 0.06f, 9}, colours::green, Solid::None, {0, 20, 0});
    tree(p, {-30, 0, -25}, 1.2f);
    tree(p, {-46, 0, 22}, 1.4f);
    tree(p, {45, 0, 30}, 1.2f);
    tree(p, {15, 0, -27}, 1.0f);
    tree(p, {-36, 0, 42}, 1.1f);
    tree(p, {40, 0, 44}, 1.0f);
    tree(p, {-46, 0, -46}, 1.3f);
    for (float x : {-44.0f, -40.0f}) {
        toy::block(p.host, p.root, "BenchSeat", {1, 0.3f, 4}, {x, 0.9f, -4}, colours::wood);
        toy::block(p.host, p.root, "BenchLeg", {1, 0.9f, 0.3f}, {x, 0.45f, -5.6f}, colours::ink);
        toy::block(p.host, p.root, "BenchLeg", {1, 0.9f, 0.3f}, {x, 0.45f, -2.4f}, colours::ink);
    }
    // Playground: a slide and a sandbox.
    toy::block(p.host, p.root, "SlideTower", {3, 5, 3}, {-40, 2.5f, 12}, colours::red);
    // The tilt about x lowers the far end: the chute runs from about 4.6 high at z = 13.6, just in
    // front of the tower, down to about 0.6 at z = 19.4.
    toy::block(p.host, p.root, "SlideChute", {1.6f, 0.3f, 7}, {-40, 2.6f, 16.5f}, colours::yellow, Solid::Static,
               {35, 0, 0});
    // The rims lie 4.2 from the sandbox's centre at (40, -26), so their inner faces are at 3.9 and
    // the 8 by 8 sand tucks 0.1 under each.
    toy::block(p.host, p.root, "SandboxRim", {9, 0.6f, 0.6f}, {40, 0.3f, -30.2f}, colours::wood);
    toy::block(p.host, p.root, "SandboxRim", {9, 0.6f, 0.6f}, {40, 0.3f, -21.8f}, colours::wood);
    toy::block(p.host, p.root, "SandboxRim", {0.6f, 0.6f, 9}, {35.8f, 0.3f, -26}, colours::wood);
    toy::block(p.host, p.root, "SandboxRim", {0.6f, 0.6f, 9}, {44.2f, 0.3f, -26}, colours::wood);
    toy::block(p.host, p.root, "Sand", {8, 0.1f, 8}, {40, 0.05f, -26}, colours::yellow, Solid::None);
    toy::ball(p.host, p.root, "Bucket", 0.6f, {41, 0.6f, -25}, colours::blue, Solid::None);
}

// The race circuit: an asphalt oval with kerbs round a grass infield, tyre stacks outside the
// bends and a grandstand along the start straight.
void raceCircuit(Place p) {
    floorOf(p, colours::white, engine::TextureFactory::noise(32, 32, 5, {0.38f, 0.72f, 0.30f, 1}, {0.48f, 0.80f, 0.36f, 1}, 8));
    boundaryWalls(p, 2, colours::white);
    // Without a level 6 the track and kerbs are left out and the rest of the circuit is still
    // built.
    const CarLevel* lap = carLevel(6);
    if (lap) {
        std::vector<Vec3> line = lap->route;
        // Repeating the first point adds the segment that closes the lap. The route must hold at
        // least one point, since front() on an empty vector is undefined.
        line.push_back(lap->route.front());
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec3 a = line[i], b = line[i + 1];
            const Vec3 d = b - a;
            const float length = glm::length(d);
            // Points that coincide give no direction, and normalising a zero vector below would
            // divide by zero.
            if (length < 0.01f) continue;
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const Vec3 mid = 0.5f * (a + b);
            // The extra 4 lets each strip run 2 past both its ends, so neighbours overlap and
            // cover the joint at a bend.
            toy::block(p.host, p.root, "Track", {9, 0.02f, length + 4}, {mid.x, 0.01f, mid.z}, colours::asphalt,
                       Solid::None, {0, yaw, 0});
            // A quarter turn of d on the ground: a segment along +z gives +x. The kerbs at 4.8 to
            // either side are 0.7 wide, so they start at 4.45 and cover the edge of the track at
            // 4.5.
            const Vec3 side = glm::normalize(Vec3{d.z, 0, -d.x});
            for (float s : {-4.8f, 4.8f}) {
                const Vec3 at = mid + s * side;
                toy::block(p.host, p.root, "Kerb", {0.7f, 0.05f, length + 2}, {at.x, 0.025f, at.z},
                           i % 2 ? colours::red : colours::white, Solid::None, {0, yaw, 0});
            }
        }
    }
    toy::block(p.host, p.root, "StartLine", {0.8f, 0.03f, 9}, {-20, 0.025f, -30}, colours::white, Solid::None);
    toy::block(p.host, p.root, "Grandstand", {40, 4, 5}, {0, 2, -44}, colours::grey);
    toy::block(p.host, p.root, "GrandstandRoof", {42, 0.5f, 7}, {0, 7, -44}, colours::red);
    // Each row is 0.6 higher and 0.9 further back than the one before. The first is centred at 4.4
    // and 0.8 tall, so it sits on the stand's top at 4.
    for (int i = 0; i < 5; ++i)
        toy::block(p.host, p.root, "Crowd", {36, 0.8f, 0.8f}, {0, 4.4f + 0.6f * i, -42.0f - 0.9f * i},
                   i % 2 ? colours::yellow : colours::pink, Solid::None);
    for (float x : {-47.0f, 47.0f})
        for (float z : {-36.0f, -24.0f, -12.0f, 0.0f, 12.0f, 24.0f, 36.0f})
            toy::column(p.host, p.root, "Tyres", 1, 1.6f, {x, 0.8f, z}, colours::ink);
    tree(p, {0, 0, 0}, 1.4f);
    tree(p, {14, 0, 10}, 1.0f);
    tree(p, {-14, 0, -10}, 1.0f);
}

} // namespace

std::array<engine::Object*, kCarEnvironments> buildCarEnvironments(engine::Host& host) {
    // The position in this table is the environment's number, so the order must stay as it is. Too
    // many entries would not compile, and a missing one would leave an empty builder in the table.
    const EnvironmentBuilder builders[kCarEnvironments] = {livingRoom, backGarden, park, raceCircuit};
    std::array<engine::Object*, kCarEnvironments> roots{};
    buildEnvironmentRoots(host, builders, roots);
    return roots;
}

} // namespace scenes::levels
