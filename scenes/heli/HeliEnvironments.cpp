/*
 * Furnishes the three places the helicopter flies in, using simple toy shapes placed by fixed
 * coordinates. Each place has one function that lays a floor and then sets its decorations on it,
 * and the shared kit runs these functions through a table whose order gives each place its index.
 * Y is up and the floor's top is at 0, so an object that stands on the floor has its centre at
 * half its height. Small or overhead pieces are often made with Solid::None, which leaves the
 * larger shapes to do the blocking.
 */
#include "scenes/heli/HeliEnvironments.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/TextureFactory.h"
#include "scenes/common/ToyShapes.h"
#include "scenes/common/EnvironmentKit.h"

namespace scenes::levels {

namespace {

using engine::Object;
using engine::Transform;
using engine::Vec3;
using toy::Solid;
namespace colours = toy::colours;

// The floor, the sea and the foam are sized from this, but the furniture is at fixed coordinates
// and would not follow a change.
constexpr float kHeliHalfSize = kEnvironmentHalfSize;
using Place = EnvironmentPlace;

void floorOf(Place p, engine::TexturePtr texture, engine::Vec2 tiling = {12, 12}) {
    auto material = std::make_shared<engine::Material>("Standard", "Floor");
    material->setMainTexture(std::move(texture));
    material->setMainTextureScale(tiling);
    // Made on the first call and shared by the floors; each floor gets its size from its own
    // scale.
    static const engine::MeshPtr slab = engine::MeshFactory::cube({1, 1, 1});
    // The slab is 1 thick and centred at -0.5, which puts its top at exactly y 0.
    Object& ground = toy::shape(p.host, p.root, "Floor", slab, material, {0, -0.5f, 0});
    // The extra 4 carries the floor 2 past the half size on each side, so no gap shows at the
    // edge.
    ground.transform().setLocalScale({2 * kHeliHalfSize + 4, 1, 2 * kHeliHalfSize + 4});
    ground.addComponent<engine::BoxCollider>();
    ground.setTag("Ground");
}

// Size scales the whole tree, and at.y is ignored because trees stand on the floor. The trunk is 2
// * size tall and centred at size, so its foot is at 0.
void pine(Place p, Vec3 at, float size) {
    toy::column(p.host, p.root, "Trunk", 0.5f * size, 2 * size, {at.x, size, at.z}, colours::brown);
    for (int i = 0; i < 3; ++i) {
        // For size 1 the radii are 2.4, 1.8 and 1.2. The lowest needles end at y 2.7 and the next
        // begin at 2.9; the snow disc spans 2.6 to 2.9 and closes that gap.
        const float r = (2.4f - 0.6f * i) * size;
        toy::shape(p.host, p.root, "Needles", engine::MeshFactory::cylinder(r, 1.4f * size, 8), toy::paint(colours::darkGreen),
                   {at.x, (2 + 1.6f * i) * size, at.z});
        toy::shape(p.host, p.root, "Snow", engine::MeshFactory::cylinder(r * 0.8f, 0.3f * size, 8), toy::paint(colours::white),
                   {at.x, (2.75f + 1.6f * i) * size, at.z});
    }
}

// The balls overlap so that no gap shows: the lower two have radii of 1.6 and 1.1, 2.7 together,
// but their centres are only 2.1 apart. The upper pieces are Solid::None, which leaves the bottom
// ball as the obstacle.
void snowman(Place p, Vec3 at) {
    toy::ball(p.host, p.root, "SnowBall", 1.6f, {at.x, 1.5f, at.z}, colours::white);
    toy::ball(p.host, p.root, "SnowBall", 1.1f, {at.x, 3.6f, at.z}, colours::white, Solid::None);
    toy::ball(p.host, p.root, "Head", 0.8f, {at.x, 5.1f, at.z}, colours::white, Solid::None);
    toy::shape(p.host, p.root, "Nose", engine::MeshFactory::cylinder(0.18f, 0.8f, 6), toy::paint(colours::orange),
               {at.x, 5.1f, at.z + 0.75f}, {90, 0, 0});
    toy::column(p.host, p.root, "Hat", 0.6f, 0.9f, {at.x, 6.1f, at.z}, colours::ink, Solid::None);
}

// Bedroom: a wooden floor with a round rug, the bed and its pillow, the wardrobe, a desk with a
// lamp, a toy shelf, a train track and scattered toy blocks, all along the walls.
void bedroom(Place p) {
    floorOf(p, engine::TextureFactory::noise(32, 32, 21, {0.82f, 0.64f, 0.44f, 1}, {0.95f, 0.8f, 0.6f, 1}, 8));
    boundaryWalls(p, 18, colours::cream);
    toy::column(p.host, p.root, "Rug", 18, 0.03f, {0, 0.015f, 0}, colours::pink, Solid::None);
    // Its top is at 0.0375 against the rug's 0.03; at equal heights the two discs would flicker
    // through each other.
    toy::column(p.host, p.root, "RugMiddle", 10, 0.035f, {0, 0.02f, 0}, colours::purple, Solid::None);
    toy::block(p.host, p.root, "Bed", {20, 5, 30}, {40, 2.5f, 30}, colours::blue);
    toy::block(p.host, p.root, "Duvet", {20.2f, 0.6f, 20}, {40, 5.2f, 25}, colours::yellow, Solid::None);
    toy::block(p.host, p.root, "Pillow", {14, 1.6f, 5}, {40, 5.8f, 42}, colours::white, Solid::None);
    toy::block(p.host, p.root, "Headboard", {20, 10, 1.5f}, {40, 5, 46}, colours::wood);
    toy::block(p.host, p.root, "Wardrobe", {14, 20, 7}, {-42, 10, 46}, colours::wood);
    // The wardrobe's front is at z 42.5 and the door fills 42.3 to 42.5, so it lies flat against
    // it. The two doors leave a gap of 0.4 in the middle.
    toy::block(p.host, p.root, "WardrobeDoor", {6.4f, 18, 0.2f}, {-45.4f, 10, 42.4f}, colours::orange, Solid::None);
    toy::block(p.host, p.root, "WardrobeDoor", {6.4f, 18, 0.2f}, {-38.6f, 10, 42.4f}, colours::orange, Solid::None);
    toy::block(p.host, p.root, "DeskTop", {16, 0.8f, 8}, {44, 7, -40}, colours::wood);
    // One leg for each pair of x and z. They are 6.6 tall and meet the underside of the desk top,
    // which is 7 - 0.4.
    for (float x : {37.0f, 51.0f})
        for (float z : {-43.5f, -36.5f})
            toy::block(p.host, p.root, "DeskLeg", {0.8f, 6.6f, 0.8f}, {x, 3.3f, z}, colours::brown);
    toy::column(p.host, p.root, "LampPole", 0.25f, 5, {48, 9.9f, -42}, colours::grey, Solid::None);
    toy::column(p.host, p.root, "LampShade", 1.8f, 2, {48, 12.6f, -42}, colours::red, Solid::None);
    toy::block(p.host, p.root, "ToyShelf", {3, 12, 24}, {-50.5f, 6, -20}, colours::teal);
    // The remainder picks one of three heights, 1.1, 5.1 or 9.1, while z moves on by 5 each time,
    // so the toys climb in two diagonal runs.
    for (int i = 0; i < 6; ++i)
        toy::block(p.host, p.root, "ShelfToy", {1.6f, 2, 2}, {-48.5f, 1.1f + 4 * (i % 3), -28.0f + 5 * i},
                   i % 2 ? colours::red : colours::yellow, Solid::None);
    for (int i = 0; i < 24; ++i) {
        // Spreads 24 rails round an oval, 15 degrees apart. The factor 57.3 turns radians into
        // degrees so that each rail roughly follows the curve: rail 0 lies along Z at x 46, and
        // rail 6, a quarter of the way round, is turned -90 and lies along X.
        const float a = static_cast<float>(i) / 24.0f * 2 * 3.14159f;
        toy::block(p.host, p.root, "Rail", {0.4f, 0.2f, 3.2f}, {std::cos(a) * 46, 0.1f, std::sin(a) * 10 - 46},
                   colours::brown, Solid::None, {0, -a * 57.3f, 0});
    }
    const engine::Color blocks[] = {colours::red, colours::blue, colours::yellow, colours::green};
    // Two layers of four: i % 4 gives the column and i / 4 the layer, so block 5 stands in the
    // second column at y 3, turned 50 degrees.
    for (int i = 0; i < 8; ++i)
        toy::block(p.host, p.root, "ToyBlock", {2, 2, 2}, {-46.0f + 2.6f * (i % 4), 1 + 2.0f * (i / 4), -46},
                   blocks[i % 4], Solid::Static, {0, 10.0f * i, 0});
}

// Beach: sand, the sea along one side with foam, a sunshade and towels, buckets and spades, a
// striped lighthouse and a few shells.
void beach(Place p) {
    floorOf(p, engine::TextureFactory::noise(32, 32, 7, {0.93f, 0.83f, 0.58f, 1}, {1.0f, 0.92f, 0.7f, 1}, 8));
    // Starts 3 inside the half size and runs 27 beyond it, well past the sand.
    Object& sea = toy::block(p.host, p.root, "Sea", {30, 0.3f, 2 * kHeliHalfSize + 4}, {kHeliHalfSize + 12, 0.1f, 0},
                             {0.2f, 0.55f, 0.9f, 1}, Solid::Static);
    // Makes the water count as floor for code that looks for this tag.
    sea.setTag("Ground");
    // Its top is at 0.28, just over the sea's 0.25, so the strip shows along the water's inner
    // edge.
    toy::block(p.host, p.root, "Foam", {2, 0.32f, 2 * kHeliHalfSize + 4}, {kHeliHalfSize - 2, 0.12f, 0}, colours::white,
               Solid::None);
    toy::column(p.host, p.root, "SunshadePole", 0.2f, 9, {-44, 4.5f, 44}, colours::white);
    toy::shape(p.host, p.root, "Sunshade", engine::MeshFactory::cylinder(6, 0.7f, 10), toy::paint(colours::red),
               {-44, 9, 44});
    toy::block(p.host, p.root, "Towel", {4, 0.05f, 8}, {-38, 0.03f, 40}, colours::blue, Solid::None);
    toy::block(p.host, p.root, "Towel", {4, 0.05f, 8}, {-48, 0.03f, 36}, colours::pink, Solid::None);
    toy::column(p.host, p.root, "Bucket", 1.2f, 2, {-46, 1, -44}, colours::green);
    toy::column(p.host, p.root, "Bucket", 1.0f, 1.6f, {-42, 0.8f, -47}, colours::purple);
    toy::block(p.host, p.root, "Spade", {0.6f, 0.2f, 4}, {-39, 0.1f, -43}, colours::yellow, Solid::None, {0, 30, 0});
    // Five stacked drums, each 5 tall and 0.3 narrower than the one below. The last ends at y 25,
    // where the lamp's foot begins.
    for (int i = 0; i < 5; ++i) {
        const engine::Color stripe = i % 2 ? colours::white : colours::red;
        toy::column(p.host, p.root, "Lighthouse", 3.0f - 0.3f * i, 5, {44, 2.5f + 5 * i, 46}, stripe);
    }
    toy::column(p.host, p.root, "Lamp", 1.4f, 2, {44, 26, 46}, colours::yellow, Solid::None);
    for (int i = 0; i < 6; ++i)
        toy::ball(p.host, p.root, "Shell", 0.5f, {-30.0f + 12 * i, 0.2f, -48}, i % 2 ? colours::pink : colours::cream,
                  Solid::None);
}

// Snowy hill: a snow field, pine trees along the edges, a log cabin with a red roof, a sledge
// and a snowman.
void snowyHill(Place p) {
    floorOf(p, engine::TextureFactory::noise(32, 32, 5, {0.88f, 0.92f, 0.98f, 1}, {1, 1, 1, 1}, 8));
    // Two facing rows from x -48 to 48. Sizes repeat in threes, and the second row is shifted by
    // one step so that opposite trees do not match.
    for (int i = 0; i < 9; ++i) {
        pine(p, {-48.0f + 12 * i, 0, 48}, 1.2f + 0.2f * (i % 3));
        pine(p, {-48.0f + 12 * i, 0, -48}, 1.1f + 0.2f * ((i + 1) % 3));
    }
    // Begins at 1 and stops at 7 because the rows above already planted the corners. The side at x
    // 48 stays open for the cabin, sledge and snowman.
    for (int i = 1; i < 8; ++i) pine(p, {-48, 0, -48.0f + 12 * i}, 1.0f + 0.2f * (i % 2));
    toy::block(p.host, p.root, "Cabin", {12, 7, 10}, {44, 3.5f, -10}, colours::brown);
    // The two slabs lean 35 degrees in opposite ways, each rising toward z -10, and overlap there
    // to form the ridge.
    toy::block(p.host, p.root, "Roof", {13, 1, 7}, {44, 8.2f, -12.4f}, colours::red, Solid::None, {-35, 0, 0});
    toy::block(p.host, p.root, "Roof", {13, 1, 7}, {44, 8.2f, -7.6f}, colours::red, Solid::None, {35, 0, 0});
    toy::block(p.host, p.root, "Door", {0.2f, 4, 2.5f}, {37.9f, 2, -10}, colours::yellow, Solid::None);
    toy::block(p.host, p.root, "Sledge", {2.5f, 0.6f, 5}, {44, 0.3f, 20}, colours::red, Solid::Static, {0, 20, 0});
    snowman(p, {44, 0, 34});
}

} // namespace

std::array<engine::Object*, kHeliEnvironments> buildHeliEnvironments(engine::Host& host) {
    std::array<engine::Object*, kHeliEnvironments> out{};
    // The position here is the environment's index, so keep the order in step with the level data.
    // If kHeliEnvironments grows without a new builder, the last entry becomes a null function
    // pointer.
    const EnvironmentBuilder builders[kHeliEnvironments] = {bedroom, beach, snowyHill};
    buildEnvironmentRoots(host, builders, out);
    return out;
}

} // namespace scenes::levels
