/*
 * Builds a toy bird as a small tree of scene objects: a bare root that carries the whole bird,
 * with body, head and beak under it and each wing hanging from an empty pivot. makeToyBird places
 * the parts through piece and takes meshes and materials from one SharedLook.
 */
#include "kits/birds/BirdModel.h"

#include <array>
#include <string>

#include "engine/core/Host.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace kits::birds {
namespace {

// Built once, on the first makeToyBird call, and kept until the program ends. The materials are
// shared too, so recolouring one would change each bird that uses it.
struct SharedLook {
    engine::MeshPtr body = engine::MeshFactory::sphere(0.12f, 8, 6);
    engine::MeshPtr head = engine::MeshFactory::sphere(0.07f, 8, 6);
    engine::MeshPtr beak = engine::MeshFactory::cube({0.03f, 0.03f, 0.06f});
    engine::MeshPtr wing = engine::MeshFactory::cube({0.22f, 0.02f, 0.1f});
    std::array<engine::MaterialPtr, 4> feathers;
    engine::MaterialPtr beakColour;
    SharedLook() {
        const engine::Color colours[] = {{0.95f, 0.35f, 0.30f, 1}, {0.30f, 0.60f, 0.95f, 1},
                                         {0.98f, 0.80f, 0.20f, 1}, {0.40f, 0.80f, 0.45f, 1}};
        for (std::size_t i = 0; i < feathers.size(); ++i) {
            feathers[i] = std::make_shared<engine::Material>();
            feathers[i]->setColor(colours[i]);
        }
        beakColour = std::make_shared<engine::Material>();
        beakColour->setColor({1.0f, 0.6f, 0.1f, 1});
    }
};

// With a null mesh the object gets no filter or renderer and serves purely as a pivot.
engine::Object& piece(engine::Object& parent, const char* name, const engine::MeshPtr& mesh,
                      const engine::MaterialPtr& material, engine::Vec3 at) {
    engine::Object& o = parent.host().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    if (mesh) {
        o.addComponent<engine::MeshFilter>(mesh);
        o.addComponent<engine::MeshRenderer>(material);
    }
    return o;
}

} // namespace

engine::Object& makeToyBird(engine::Object& parent, int index) {
    static const SharedLook look;
    // The colours repeat by index: bird 5 gets 5 % 4 = 1, the second colour, the same as bird 1.
    const engine::MaterialPtr& feathers = look.feathers[static_cast<std::size_t>(index) % look.feathers.size()];
    engine::Object& bird = parent.host().createObject("Bird" + std::to_string(index), &parent.transform());
    piece(bird, "Body", look.body, feathers, {0, 0, 0});
    piece(bird, "Head", look.head, feathers, {0, 0.06f, 0.12f});
    piece(bird, "Beak", look.beak, look.beakColour, {0, 0.05f, 0.2f});
    // LivingBirdsController::spawn looks the pivots up by these names and pose rotates them, so a
    // renamed pivot would leave its wing still. The feathers sit 0.11 to the side, half of the
    // wing mesh's 0.22, so they swing around the shoulder instead of their own middle.
    engine::Object& left = piece(bird, "WingL", nullptr, nullptr, {-0.06f, 0.03f, 0});
    piece(left, "Feathers", look.wing, feathers, {-0.11f, 0, 0});
    engine::Object& right = piece(bird, "WingR", nullptr, nullptr, {0.06f, 0.03f, 0});
    piece(right, "Feathers", look.wing, feathers, {0.11f, 0, 0});
    return bird;
}

} // namespace kits::birds
