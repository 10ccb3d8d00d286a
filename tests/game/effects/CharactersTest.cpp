// The operator figure with its limbs pinned by IKControl, and the wandering fairy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/effects/FairyAI.h"
#include "game/effects/IKControl.h"
#include "scenes/common/Decoration.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Searches depth first from the root itself, in child order, and returns the first object with
// that name, so a second object of the same name is never reached. The name must exist under
// `root`; a miss is recorded together with the name that was asked for.
Object& part(Object& root, const char* name) {
    // The lambda calls itself, so it needs a declared type: an `auto` variable cannot be used
    // inside its own initializer.
    std::function<Object*(Object&)> find = [&](Object& o) -> Object* {
        if (o.name() == name) return &o;
        for (Transform* c : o.transform().children())
            if (Object* f = find(c->object())) return f;
        return nullptr;
    };
    Object* found = find(root);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Distance between two parts of one figure, 0 when they coincide. It compares positions only, so a
// hand that sits on its grip but is twisted still gives 0.
float gap(Object& root, const char* bone, const char* point) {
    return glm::length(part(root, bone).transform().position() - part(root, point).transform().position());
}

// The figure stands away from the origin and is turned by 30, so a goal mixed up between local and
// world space would show as a large gap.
TEST(OperatorFigureTest, HandsStayOnTheRemoteAndFeetOnTheGroundWhileTheIdlePlays) {
    TestHost host;
    Object& figure = scenes::addOperatorFigure(host, {.position = {3, 0, -2}, .yaw = 30});
    // The worst gaps start at 0 because a distance cannot be negative. The hips' extremes start at
    // 10 and 0, so the first frame replaces both as long as the hips are between those heights.
    float worstHand = 0, worstFoot = 0, lowestHips = 10, highestHips = 0;
    // Measured after every single frame, so a limb that slips for just one frame still counts. At
    // 1/60 s a frame, 150 frames are 2.5 s of the idle.
    for (int frame = 0; frame < 150; ++frame) {
        host.advanceFrames(1);
        worstHand = std::max({worstHand, gap(figure, "RightHand", "RightHandGrip"), gap(figure, "LeftHand", "LeftHandGrip")});
        worstFoot = std::max({worstFoot, gap(figure, "RightFoot", "RightFootSpot"), gap(figure, "LeftFoot", "LeftFootSpot")});
        const float hips = part(figure, "Hips").transform().position().y;
        lowestHips = std::min(lowestHips, hips);
        highestHips = std::max(highestHips, hips);
    }
    EXPECT_LT(worstHand, 0.005f);
    EXPECT_LT(worstFoot, 0.005f);
    // A figure that stood still would meet both limits above, so they prove something only if the
    // hips travel too.
    EXPECT_GT(highestHips - lowestHips, 0.03f) << "the idle really moves the body under the pinned limbs";
    // The hands also take the grips' rotation.
    EXPECT_LT(math::angle(part(figure, "RightHand").transform().rotation(),
                          part(figure, "RightHandGrip").transform().rotation()), 0.5f);
}

// When the target is out of reach the gap cannot close, so the test checks the arm's direction
// instead of the distance.
TEST(OperatorFigureTest, AFarTargetGetsAStraightArmPointingAtIt) {
    TestHost host;
    Object& figure = scenes::addOperatorFigure(host);
    host.advanceFrames(1);
    // Moving the remote is expected to carry the right-hand grip along with it.
    part(figure, "RemoteControl").transform().setLocalPosition({0.5f, 1.4f, 2.5f});
    // The limbs are solved while a frame runs, so the hand answers the moved grip only after this
    // step.
    host.advanceFrames(1);
    const Vec3 shoulder = part(figure, "RightUpperArm").transform().position();
    const Vec3 hand = part(figure, "RightHand").transform().position();
    const Vec3 grip = part(figure, "RightHandGrip").transform().position();
    // Nearly equal directions from the shoulder put the hand on the line to the grip.
    EXPECT_LT(math::angle(hand - shoulder, grip - shoulder), 0.5f);
    // Shows that the grip really was out of reach and that the arm did not stretch to meet it.
    EXPECT_GT(glm::length(grip - hand), 1.5f);
}

TEST(OperatorFigureTest, WithIkOffTheRightHandFollowsItsAnimation) {
    TestHost host;
    Object& off = scenes::addOperatorFigure(host, {.position = {0, 0, 0}, .ikActive = false});
    // Both figures live in one host and so see the same frames. The 10 along x is taken off again
    // before the hands are compared.
    Object& plain = scenes::addOperatorFigure(host, {.position = {10, 0, 0}});
    // The plain figure's animator is off: its IKControl does nothing, so it shows the clip alone.
    plain.getComponent<Animator>()->setEnabled(false);
    float furthestFromGrip = 0;
    for (int frame = 0; frame < 90; ++frame) {
        host.advanceFrames(1);
        const Vec3 a = part(off, "RightHand").transform().position();
        const Vec3 b = part(plain, "RightHand").transform().position() - Vec3{10, 0, 0};
        // ASSERT ends the test at the first frame that differs, instead of repeating the failure
        // for the rest of the 90.
        ASSERT_LT(glm::length(a - b), 1e-4f) << "frame " << frame;
        furthestFromGrip = std::max(furthestFromGrip, gap(off, "RightHand", "RightHandGrip"));
    }
    EXPECT_GT(furthestFromGrip, 0.05f) << "the hand swings freely, away from the remote";
    const Animator& animator = *off.getComponent<Animator>();
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

// The foot's target is destroyed while the figure runs; the goal and weights set from it must
// outlive it.
TEST(OperatorFigureTest, AMissingTargetKeepsItsWeightsAndItsLastGoal) {
    TestHost host;
    Object& figure = scenes::addOperatorFigure(host);
    // The target has to exist for some frames first, so that there is a last goal to keep.
    host.advanceFrames(2);
    // Copied before the destroy, because the spot cannot be looked up afterwards.
    const Vec3 spot = part(figure, "LeftFootSpot").transform().position();
    host.destroy(part(figure, "LeftFootSpot"));
    host.advanceFrames(3);
    const Animator& animator = *figure.getComponent<Animator>();
    EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::LeftFoot), 1);
    EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarIKGoal::LeftFoot), 1);
    // Exact equality holds because the goal is kept, not computed again.
    EXPECT_EQ(animator.getIKPosition(AvatarIKGoal::LeftFoot), spot);
    EXPECT_LT(glm::length(part(figure, "LeftFoot").transform().position() - spot), 0.005f)
        << "the foot stays where its spot was";
}

// Both clips hold "Wing" still, so the tests can ask which clip plays while any movement they
// measure comes from FairyAI.
struct FairyTest : ::testing::Test {
    TestHost host;
    // The clips and the seed are in place before any frame runs, because the first frame already
    // makes a decision and draws from the seed.
    FairyAI& fairy(std::uint64_t seed = 3) {
        Object& o = host.createObject("Fairy");
        auto& animation = o.addComponent<Animation>();
        auto walk = std::make_shared<AnimationClip>("walk", WrapMode::Loop);
        walk->setPositionCurve("Wing", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
        auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
        idle->setPositionCurve("Wing", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
        animation.addClip(walk);
        animation.addClip(idle);
        animation.playAutomatically = false;
        auto& ai = o.addComponent<FairyAI>();
        ai.seed(seed);
        return ai;
    }
};

TEST_F(FairyTest, DecidesOnItsFirstFrameWithinTheBoxPlusItsWholeNumberOffsets) {
    FairyAI& ai = fairy();
    host.advanceFrames(1);
    const float firstThink = ai.timethink;
    EXPECT_GE(firstThink, 1);
    EXPECT_LE(firstThink, 10);
    host.advanceFrames(1);
    EXPECT_NEAR(ai.timethink, firstThink - 1.0f / 60, 1e-5f) << "the deciding frame does not count down";

    // With the initial box every target's x and z are 202, 203 or 204 and y lies in [31, 103].
    bool seen[3] = {};
    for (int decision = 0; decision < 60; ++decision) {
        // A spent countdown forces a new decision in the next frame, so 60 decisions take 60
        // frames instead of minutes.
        ai.timethink = 0;
        host.advanceFrames(1);
        const Vec3 t = ai.targetPosition;
        for (float v : {t.x, t.z}) {
            EXPECT_TRUE(v == 202 || v == 203 || v == 204) << v;
            // Maps 202, 203 and 204 to slots 0, 1 and 2. Two axes over 60 decisions give 120
            // samples, and the fixed seed makes them the same on each run.
            seen[static_cast<int>(v) - 202] = true;
        }
        EXPECT_GE(t.y, 31);
        EXPECT_LE(t.y, 103);
        EXPECT_TRUE(ai.state == 0 || ai.state == 1);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every whole-number offset comes up";
}

TEST_F(FairyTest, MovesAndTurnsTowardTheTargetOrHoversWithTheMatchingClip) {
    FairyAI& ai = fairy();
    // Lets the first decision happen now; otherwise it would overwrite the target and state set
    // below.
    host.advanceFrames(1);
    Object& o = ai.object();
    ai.targetPosition = {0, 0, 20};
    ai.state = 0;
    // Far longer than the two seconds this test plays, so no new decision replaces the values set
    // by hand.
    ai.timethink = 100;
    host.advanceSeconds(1);
    EXPECT_GT(o.transform().position().z, 1.5f) << "heads for the point";
    EXPECT_LT(math::angle(o.transform().forward(), ai.targetPosition - o.transform().position()), 5);
    EXPECT_TRUE(o.getComponent<Animation>()->isPlaying("walk"));

    ai.state = 1;
    // Measured from where the fairy is now, so the expected direction is exactly +x, roughly a
    // quarter turn from its heading along z.
    ai.targetPosition = o.transform().position() + Vec3{20, 0, 0};
    const Vec3 hovering = o.transform().position();
    host.advanceSeconds(1);
    EXPECT_EQ(o.transform().position(), hovering);
    EXPECT_EQ(ai.moveDirection, Vec3(0, 0, 0));
    EXPECT_LT(math::angle(o.transform().forward(), Vec3{1, 0, 0}), 5) << "still turns toward its point";
    EXPECT_TRUE(o.getComponent<Animation>()->isPlaying("idle"));
    EXPECT_FALSE(o.getComponent<Animation>()->isPlaying("walk")) << "faded out";
}

TEST_F(FairyTest, PauseFreezesItAndTheSameSeedWandersTheSameWay) {
    FairyAI& a = fairy(11);
    FairyAI& b = fairy(11);
    FairyAI& c = fairy(12);
    // Delays of 0.2 to 0.5 s fit about six or more decisions into three seconds, giving different
    // seeds room to part. The limits are set before the first frame, so they apply from the first
    // decision.
    for (FairyAI* ai : {&a, &b, &c}) {
        ai->minPositionX = ai->minPositionY = ai->minPositionZ = -5;
        ai->maxPostionX = ai->maxPostionY = ai->maxPositionZ = 5;
        ai->AiDelayMin = 0.2f;
        ai->AiDelayMax = 0.5f;
    }
    host.advanceSeconds(3);
    EXPECT_EQ(a.object().transform().position(), b.object().transform().position());
    EXPECT_NE(a.object().transform().position(), c.object().transform().position());

    host.time().setTimeScale(0);
    // Taken after the time scale drops to 0, so any later change would be movement during the
    // pause.
    const Vec3 p = a.object().transform().position();
    const Quat r = a.object().transform().rotation();
    host.advanceSeconds(2);
    EXPECT_EQ(a.object().transform().position(), p);
    EXPECT_EQ(a.object().transform().rotation(), r);
}

TEST_F(FairyTest, TheCharacterControllerStopsItAtAWall) {
    Object& wall = host.createObject("Wall");
    wall.transform().setPosition({0, 0, 3});
    // One unit thick and centred on z = 3, the wall has its near face at z = 2.5. With a radius of
    // 0.2 the fairy should stop near 2.3, between the two limits checked at the end.
    wall.addComponent<BoxCollider>(BoxColliderDesc{.size = {20, 20, 1}});
    FairyAI& ai = fairy();
    ai.object().addComponent<CharacterController>(CharacterControllerDesc{.height = 0.6f, .radius = 0.2f});
    host.advanceFrames(1);
    ai.targetPosition = {0, 0, 20};
    ai.state = 0;
    ai.timethink = 100;
    host.advanceSeconds(3);
    EXPECT_LT(ai.object().transform().position().z, 2.5f) << "it did not pass through";
    EXPECT_GT(ai.object().transform().position().z, 2.0f) << "it reached the wall";
}

} // namespace
