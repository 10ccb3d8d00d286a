// The operator figure: a child-sized humanoid rig built from toy shapes. Its idle clip bobs
// the hips, sways the spine and swings the arms; IKControl keeps its hands on the remote
// control and its feet on the ground while that plays.
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshFactory.h"
#include "game/effects/IKControl.h"
#include "game/effects/StandOnGround.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/ToyParts.h"

namespace scenes {
namespace {

using engine::AvatarIKGoal;
using engine::Object;
using engine::Vec3;

const engine::Color shirt{0.20f, 0.55f, 0.95f, 1};
// Also the colour of the cap, as `shoes` is of the antenna and the sticks; a change here shows in
// both places.
const engine::Color trousers{0.90f, 0.30f, 0.25f, 1};
const engine::Color skin{1.0f, 0.82f, 0.65f, 1};
const engine::Color shoes{0.25f, 0.22f, 0.30f, 1};
const engine::Color remoteBody{1.0f, 0.80f, 0.15f, 1};

// Shared by the Hips pivot and the clip's position keys, so the figure does not jump when the clip
// starts. It also fits the legs: 0.86 less 0.05 to the hip joint, 0.42 and 0.36 leaves the ankle
// of a straight leg 0.03 above the root.
constexpr float hipHeight = 0.86f;
constexpr float idleSeconds = 2.0f;

// The three joints of one arm or leg, as plain pointers to objects in the rig; they are kept just
// long enough to be handed to the Animator.
struct Limb {
    Object* upper;
    Object* lower;
    Object* end;
};

// A limb hanging straight down from `root`'s local `at`: two capsule segments and an end piece.
Limb limb(Object& root, const std::string& side, const std::string& upperName, const std::string& lowerName,
          const std::string& endName, Vec3 at, float upperLength, float lowerLength, float thickness,
          engine::Color color, engine::MeshPtr endMesh, engine::Color endColor) {
    Limb l{};
    l.upper = &pivot(root, side + upperName, at);
    // The capsule is one thickness longer than the bone, so neighbouring segments overlap and no
    // gap opens when the joint bends: an upper arm of 0.27 gets a capsule of 0.315.
    toyPart(*l.upper, "Mesh", engine::MeshFactory::capsule(thickness, upperLength + thickness, 8, 3), color,
            {0, -upperLength / 2, 0});
    // Each joint hangs from the one above at that bone's length, so turning the upper joint
    // carries the rest. The names built here, such as RightLowerArm, are the ones the clip's paths
    // spell out.
    l.lower = &pivot(*l.upper, side + lowerName, {0, -upperLength, 0});
    toyPart(*l.lower, "Mesh", engine::MeshFactory::capsule(thickness * 0.9f, lowerLength + thickness, 8, 3),
            color, {0, -lowerLength / 2, 0});
    l.end = &pivot(*l.lower, side + endName, {0, -lowerLength, 0});
    // The mesh parameter is this call's own copy, so moving from it leaves the caller's hand or
    // foot mesh intact for the other side.
    toyPart(*l.end, "Mesh", std::move(endMesh), endColor, {0, -0.03f, 0.03f});
    return l;
}

engine::AnimationClipPtr idleClip() {
    auto clip = std::make_shared<engine::AnimationClip>("idle", engine::WrapMode::Loop);
    const float h = idleSeconds / 2;
    // Position keys replace the pivot's local position and are not added to it, which is why they
    // contain the full hip height: 0.86 at the start, 0.81 after 1 s, 0.86 again at 2 s.
    clip->setPositionCurve(
        "Hips",
        {{0, {0, hipHeight, 0}}, {h, {0, hipHeight - 0.05f, 0.01f}}, {idleSeconds, {0, hipHeight, 0}}});
    clip->setEulerCurve("Hips/Spine", {{0, {0, 0, 0}}, {h, {5, 0, 3}}, {idleSeconds, {0, 0, 0}}});
    clip->setEulerCurve("Hips/Spine/Chest/Head",
                        {{0, {0, -10, 0}}, {h, {-5, 10, 0}}, {idleSeconds, {0, -10, 0}}});
    // The arms swing loosely; without IK this is where the hands go.
    clip->setEulerCurve("Hips/Spine/Chest/RightUpperArm",
                        {{0, {-10, 0, 8}}, {h, {-40, 0, 12}}, {idleSeconds, {-10, 0, 8}}});
    clip->setEulerCurve("Hips/Spine/Chest/RightUpperArm/RightLowerArm",
                        {{0, {-20, 0, 0}}, {h, {-50, 0, 0}}, {idleSeconds, {-20, 0, 0}}});
    // The left arm runs against the right: while the right upper arm pitches from -10 to -40
    // degrees, this one goes from -30 to -5.
    clip->setEulerCurve("Hips/Spine/Chest/LeftUpperArm",
                        {{0, {-30, 0, -8}}, {h, {-5, 0, -12}}, {idleSeconds, {-30, 0, -8}}});
    clip->setEulerCurve("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
                        {{0, {-30, 0, 0}}, {h, {-10, 0, 0}}, {idleSeconds, {-30, 0, 0}}});
    // Every other bone IK may turn is keyed too, so each frame starts from the clip's pose.
    const Vec3 rest{0, 0, 0};
    for (const char* path :
         {"Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
          "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Hips/RightUpperLeg",
          "Hips/RightUpperLeg/RightLowerLeg", "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
          "Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"})
        clip->setEulerCurve(path, {{0, rest}, {idleSeconds, rest}});
    return clip;
}

} // namespace

// Builds the rig first, then the remote with its grips and the foot spots, and adds the components
// last, since they are wired to the joints and targets made before them.
Object& addOperatorFigure(engine::Host& host, const OperatorFigureDesc& desc) {
    return buildDecoration(host, "OperatorFigure", desc.position, [&](Object& root) {
        root.transform().setEulerAngles({0, desc.yaw, 0});

        Object& hips = pivot(root, "Hips", {0, hipHeight, 0});
        toyPart(hips, "Mesh", engine::MeshFactory::cube({0.3f, 0.14f, 0.18f}), trousers);
        Object& spine = pivot(hips, "Spine", {0, 0.1f, 0});
        Object& chest = pivot(spine, "Chest", {0, 0.22f, 0});
        toyPart(chest, "Mesh", engine::MeshFactory::cube({0.36f, 0.4f, 0.2f}), shirt, {0, -0.05f, 0});
        Object& head = pivot(chest, "Head", {0, 0.2f, 0});
        toyPart(head, "Mesh", engine::MeshFactory::sphere(0.13f, 10, 8), skin, {0, 0.12f, 0});
        toyPart(head, "Cap", engine::MeshFactory::cylinder(0.12f, 0.06f, 10), trousers, {0, 0.22f, 0});

        const auto hand = engine::MeshFactory::sphere(0.045f, 8, 6);
        const auto foot = engine::MeshFactory::cube({0.1f, 0.07f, 0.2f});
        // The arms hang from the chest and the legs from the hips, so the sway of the spine moves
        // the shoulders but leaves the legs alone.
        const Limb rightArm = limb(chest, "Right", "UpperArm", "LowerArm", "Hand", {0.22f, 0.1f, 0}, 0.27f,
                                   0.25f, 0.045f, shirt, hand, skin);
        const Limb leftArm = limb(chest, "Left", "UpperArm", "LowerArm", "Hand", {-0.22f, 0.1f, 0}, 0.27f,
                                  0.25f, 0.045f, shirt, hand, skin);
        const Limb rightLeg = limb(hips, "Right", "UpperLeg", "LowerLeg", "Foot", {0.09f, -0.05f, 0}, 0.42f,
                                   0.36f, 0.06f, trousers, foot, shoes);
        const Limb leftLeg = limb(hips, "Left", "UpperLeg", "LowerLeg", "Foot", {-0.09f, -0.05f, 0}, 0.42f,
                                  0.36f, 0.06f, trousers, foot, shoes);

        // The remote hangs from the figure, not from its arms, so it stays put while they move.
        Object& remote = toyPart(root, "RemoteControl", engine::MeshFactory::cube({0.26f, 0.05f, 0.15f}),
                                 remoteBody, {0, 1.0f, 0.3f});
        remote.transform().setLocalEulerAngles({-20, 0, 0});
        toyPart(remote, "Antenna", engine::MeshFactory::cylinder(0.008f, 0.3f, 6), shoes,
                {0.09f, 0.15f, 0.05f});
        toyPart(remote, "StickLeft", engine::MeshFactory::cylinder(0.015f, 0.06f, 6), shoes,
                {-0.06f, 0.04f, 0});
        toyPart(remote, "StickRight", engine::MeshFactory::cylinder(0.015f, 0.06f, 6), shoes,
                {0.06f, 0.04f, 0});
        // The grips are children of the remote and follow its tilt. Each lies about 0.4 from its
        // shoulder in the rest pose, inside the arm's reach of 0.27 + 0.25 = 0.52, so the hand can
        // get there with a bent elbow.
        Object& rightGrip = pivot(remote, "RightHandGrip", {0.12f, 0, -0.04f});
        Object& leftGrip = pivot(remote, "LeftHandGrip", {-0.12f, 0, -0.04f});
        // The foot mesh is 0.07 high and sits 0.03 below its joint, so a target at 0.07 puts the
        // sole at 0.005, just above the root's level. The hips at their lowest leave 0.69 of
        // height for a leg of 0.78, so the knees bend and the feet stay put.
        Object& rightSpot = pivot(root, "RightFootSpot", {0.11f, 0.07f, 0.03f});
        Object& leftSpot = pivot(root, "LeftFootSpot", {-0.11f, 0.07f, -0.03f});

        auto& animation = root.addComponent<engine::Animation>();
        auto clip = idleClip();
        animation.addClip(clip);
        // Nothing here calls play by name, so the clip is also set as the component's own clip.
        animation.setClip(clip);
        auto& animator = root.addComponent<engine::Animator>();
        // Elbows bend back and out, knees forward.
        animator.setLimb(AvatarIKGoal::RightHand, *rightArm.upper, *rightArm.lower, *rightArm.end,
                         {0.5f, -0.3f, -1});
        animator.setLimb(AvatarIKGoal::LeftHand, *leftArm.upper, *leftArm.lower, *leftArm.end,
                         {-0.5f, -0.3f, -1});
        animator.setLimb(AvatarIKGoal::RightFoot, *rightLeg.upper, *rightLeg.lower, *rightLeg.end, {0, 0, 1});
        animator.setLimb(AvatarIKGoal::LeftFoot, *leftLeg.upper, *leftLeg.lower, *leftLeg.end, {0, 0, 1});

        auto& ik = root.addComponent<IKControl>();
        ik.player = root.ref();
        ik.ikActive = desc.ikActive;
        // The list has no labels, so position alone tells the targets apart: right hand, left
        // hand, right foot, left foot, the same order as the setLimb calls above.
        ik.IKPoints = {rightGrip.ref(), leftGrip.ref(), rightSpot.ref(), leftSpot.ref()};
        // Without this the root stays at the height given in `desc.position`. The foot spots and
        // the remote are children of the root, so they move with it.
        if (desc.standOnGround) root.addComponent<StandOnGround>();
    }, desc.parent);
}

} // namespace scenes
