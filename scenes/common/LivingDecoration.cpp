// The fairy, the bird flock and the moving props of Decoration.h.
#include "engine/animation/Animation.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFactory.h"
#include "game/effects/FairyAI.h"
#include "game/effects/FloatingEffect.h"
#include "game/effects/LoopRotate.h"
#include "kits/birds/LivingBirdsController.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/ToyParts.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;

// "walk" beats the wings fast with the body leaning into the flight; "idle" beats them slowly
// while the body bobs.
engine::AnimationClipPtr wingClip(const char* name, float beatSeconds, float lean, float bob) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop);
    const float h = beatSeconds / 2;
    // Paths start at the object that carries the Animation, so they must match the pivots addFairy
    // makes: Body, with WingL and WingR under it. First and last keys are equal, so the loop
    // closes without a jump; with a beat of 0.25 s the roll goes from 10 degrees to 70 at 0.125 s
    // and back.
    clip->setEulerCurve("Body/WingL", {{0, {0, -20, 10}}, {h, {0, -20, 70}}, {beatSeconds, {0, -20, 10}}});
    clip->setEulerCurve("Body/WingR", {{0, {0, 20, -10}}, {h, {0, 20, -70}}, {beatSeconds, {0, 20, -10}}});
    // Two equal keys hold the lean still. The idle clip keys this curve too, with 0, so the 20
    // degrees of the walk do not linger after a change of clip.
    clip->setEulerCurve("Body", {{0, {lean, 0, 0}}, {beatSeconds, {lean, 0, 0}}});
    clip->setPositionCurve("Body", {{0, {0, 0, 0}}, {h, {0, bob, 0}}, {beatSeconds, {0, 0, 0}}});
    return clip;
}

} // namespace

Object& addFairy(engine::Host& host, const FairyDesc& desc) {
    return buildDecoration(host, "Fairy", desc.position, [&](Object& fairy) {
        // The clips move Body and leave the root alone, so bob and lean do not alter the position
        // the CharacterController works from.
        Object& body = pivot(fairy, "Body", {0, 0, 0});
        toyPart(body, "Dress", engine::MeshFactory::capsule(0.12f, 0.4f, 8, 3),
                engine::Color{0.95f, 0.45f, 0.80f, 1});
        toyPart(body, "Head", engine::MeshFactory::sphere(0.1f, 8, 6), engine::Color{1.0f, 0.85f, 0.70f, 1},
                {0, 0.28f, 0});
        toyPart(body, "Hair", engine::MeshFactory::sphere(0.11f, 8, 6), engine::Color{1.0f, 0.85f, 0.2f, 1},
                {0, 0.32f, -0.03f});
        const engine::Color wingColour{0.75f, 0.95f, 1.0f, 0.8f};
        // The wing mesh is 0.3 wide and shifted 0.15 outwards, which puts its inner edge on the
        // pivot: turning the pivot flaps the wing as on a hinge.
        Object& left = pivot(body, "WingL", {-0.05f, 0.12f, -0.1f});
        toyPart(left, "Mesh", engine::MeshFactory::cube({0.3f, 0.02f, 0.18f}), wingColour, {-0.15f, 0, 0});
        Object& right = pivot(body, "WingR", {0.05f, 0.12f, -0.1f});
        toyPart(right, "Mesh", engine::MeshFactory::cube({0.3f, 0.02f, 0.18f}), wingColour, {0.15f, 0, 0});

        auto& animation = fairy.addComponent<engine::Animation>();
        animation.addClip(wingClip("walk", 0.25f, 20, 0.02f));
        animation.addClip(wingClip("idle", 0.6f, 0, 0.06f));
        animation.playAutomatically = false;
        animation.play("idle");
        fairy.addComponent<engine::CharacterController>(
            engine::CharacterControllerDesc{.centre = {0, 0.1f, 0}, .height = 0.6f, .radius = 0.2f});
        auto& ai = fairy.addComponent<FairyAI>();
        ai.Speed = desc.speed;
        ai.minPositionX = desc.boxMin.x;
        ai.maxPostionX = desc.boxMax.x;
        ai.minPositionY = desc.boxMin.y;
        ai.maxPostionY = desc.boxMax.y;
        ai.minPositionZ = desc.boxMin.z;
        ai.maxPositionZ = desc.boxMax.z;
        ai.seed(desc.seed);
    }, desc.parent);
}

// The settings go in through the constructor, so the landing spots must be filled in before this
// call, as addCourseLife does.
Object& addBirdFlock(engine::Host& host, const kits::birds::FlockSettings& settings, engine::Transform* parent) {
    Object& controller = host.createObject(kits::birds::LivingBirdsController::objectName, parent);
    controller.addComponent<kits::birds::LivingBirdsController>(settings);
    return controller;
}

Object& addSpinningProp(engine::Host& host, Vec3 position, SpinAxis axis, float degreesPerSecond,
                        engine::Transform* parent) {
    return buildDecoration(host, "SpinningProp", position, [&](Object& prop) {
        toyPart(prop, "Hub", engine::MeshFactory::cylinder(0.12f, 0.1f, 10),
                engine::Color{1.0f, 0.8f, 0.2f, 1});
        const engine::Color blade{0.9f, 0.3f, 0.45f, 1};
        // Blades lie across the spin axis.
        const Vec3 along = axis == SpinAxis::x ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        // The long side of 1.2 follows `along` and the thin side of 0.04 lies on the spin axis, so
        // the blades sweep a flat disc.
        const Vec3 size = axis == SpinAxis::x   ? Vec3{0.04f, 0.15f, 1.2f}
                          : axis == SpinAxis::y ? Vec3{1.2f, 0.04f, 0.15f}
                                                : Vec3{1.2f, 0.15f, 0.04f};
        // Each blade is pushed 0.3 off centre: BladeA covers -0.3 to 0.9 and BladeB -0.9 to 0.3,
        // so they overlap at the hub and span 1.8 from tip to tip.
        toyPart(prop, "BladeA", engine::MeshFactory::cube(size), blade, along * 0.3f);
        toyPart(prop, "BladeB", engine::MeshFactory::cube(size), blade, along * -0.3f);
        auto& spin = prop.addComponent<LoopRotate>();
        spin.movement = axis == SpinAxis::x   ? LoopRotate::rotateType::xRotate
                        : axis == SpinAxis::y ? LoopRotate::rotateType::yRotate
                                              : LoopRotate::rotateType::zRotate;
        spin.speed = degreesPerSecond;
    }, parent);
}

Object& addFloatingProp(engine::Host& host, Vec3 position, float height, float seconds, engine::Transform* parent) {
    return buildDecoration(host, "FloatingProp", position, [&](Object& prop) {
        toyPart(prop, "Balloon", engine::MeshFactory::sphere(0.35f, 12, 8),
                engine::Color{0.95f, 0.35f, 0.30f, 1});
        // The string is 0.8 long and centred 0.75 down, so its top end at -0.35 meets the bottom
        // of the balloon.
        toyPart(prop, "String", engine::MeshFactory::cylinder(0.01f, 0.8f, 4),
                engine::Color{0.3f, 0.3f, 0.3f, 1}, {0, -0.75f, 0});
        auto& floating = prop.addComponent<FloatingEffect>();
        floating.movement = FloatingEffect::moveType::yMove;
        floating.floatvalue = height;
        floating.time = seconds;
    }, parent);
}

// The perches are the only things made under the returned root. It is not handed to the figure,
// the flock or the fairy as a parent, so moving or removing it does not carry them along.
Object& addCourseLife(engine::Host& host, const CourseLifeDesc& desc) {
    Object& root = host.createObject("CourseLife");
    kits::birds::FlockSettings flock{.flockSize = desc.birdCount,
                                     .areaCentre = desc.birdAreaCentre,
                                     .areaSize = desc.birdAreaSize,
                                     .groundHeight = desc.groundHeight,
                                     .seed = desc.seed};
    // The perches have to exist before addBirdFlock runs, because the settings carry references to
    // them; an empty list adds no landing spots.
    for (std::size_t i = 0; i < desc.perches.size(); ++i)
        flock.landingSpots.push_back(pivot(root, "Perch" + std::to_string(i), desc.perches[i]).ref());
    addOperatorFigure(host, desc.operatorFigure);
    addBirdFlock(host, flock);
    if (desc.fairy) {
        FairyDesc fairy = *desc.fairy;
        // Mixing in the course seed gives the same fairy description a different seed on each
        // course, while a course seed of 0 leaves the fairy's own seed as it is. The product is
        // unsigned, so overflow simply wraps.
        fairy.seed ^= desc.seed * 0x9e3779b97f4a7c15ULL;
        addFairy(host, fairy);
    }
    return root;
}

} // namespace scenes
