// The two-bone limb solver: reachable targets are met with the bone lengths kept and the
// middle joint bent toward the pole; far targets get a straight limb pointing at them; and
// the animator bends its limbs onto the goals its IK pass set.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIK.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// A leg hanging from (0, 1, 0): thigh 0.5, shin 0.4, slightly bent so the plane is known.
struct Leg {
    // The three objects form a chain, knee under hip and foot under knee, so turning an upper
    // joint carries the lower ones along.
    Object* hip;
    Object* knee;
    Object* foot;
    LimbBones bones() const { return {&hip->transform(), &knee->transform(), &foot->transform()}; }
    // Measured between world positions, so a solver that moved a joint instead of turning its
    // parent would show up as a changed length.
    float thigh() const { return glm::length(knee->transform().position() - hip->transform().position()); }
    float shin() const { return glm::length(foot->transform().position() - knee->transform().position()); }
};

// Positions are local to each parent. The knee sits 0.02 forward and the foot 0.02 back again, so
// without a parent the foot starts right under the hip at (0, 0.1, 0). The bones come out at about
// 0.5004 and 0.4005 long.
Leg makeLeg(Host& host, Transform* parent = nullptr) {
    Leg leg{};
    leg.hip = &host.createObject("Hip", parent);
    leg.hip->transform().setLocalPosition({0, 1, 0});
    leg.knee = &host.createObject("Knee", &leg.hip->transform());
    leg.knee->transform().setLocalPosition({0, -0.5f, 0.02f});
    leg.foot = &host.createObject("Foot", &leg.knee->transform());
    leg.foot->transform().setLocalPosition({0, -0.4f, -0.02f});
    return leg;
}

// How far the middle joint stands off the hip-to-end line, along `pole`.
float bendAlong(const Leg& leg, const Vec3& pole) {
    // Taking away the part of k that runs along the axis leaves the knee's sideways offset, and
    // the dot product gives it a sign. For the starting leg k is (0, -0.5, 0.02) and the axis (0,
    // -1, 0), which leaves (0, 0, 0.02): 0.02 for a +z pole, -0.02 for a -z pole. The foot must
    // not coincide with the hip, or the axis has no direction.
    const Vec3 a = leg.hip->transform().position();
    const Vec3 axis = glm::normalize(leg.foot->transform().position() - a);
    const Vec3 k = leg.knee->transform().position() - a;
    return glm::dot(k - axis * glm::dot(k, axis), glm::normalize(pole));
}

TEST(TwoBoneIKTest, ReachableTargetsAreMetWithTheBonesKeptAndTheBendTowardThePole) {
    // Seen from the hip at (0, 1, 0) these lie about 0.32 to 0.82 away. That is inside what the
    // two bones can span, from roughly 0.1 when folded to 0.9 when stretched.
    const Vec3 targets[] = {{0, 0.3f, 0.2f}, {0.3f, 0.4f, -0.2f}, {0, 0.7f, 0.1f}, {-0.4f, 0.9f, 0.4f}, {0.2f, 0.2f, 0}};
    // The last pole points against the leg's starting bend, so there the knee has to change sides.
    const Vec3 poles[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
    for (const Vec3& pole : poles) {
        for (const Vec3& target : targets) {
            // A new host and leg for each pair, so that no solve starts from the pose the previous
            // one left.
            TestHost host;
            Leg leg = makeLeg(host);
            const float thigh = leg.thigh(), shin = leg.shin();
            const float miss = solveTwoBone(leg.bones(), target, pole);
            EXPECT_LT(miss, 1e-3f) << "target " << target.x << "," << target.y << "," << target.z;
            EXPECT_LT(glm::length(leg.foot->transform().position() - target), 1e-3f);
            EXPECT_NEAR(leg.thigh(), thigh, 1e-4f);
            EXPECT_NEAR(leg.shin(), shin, 1e-4f);
            EXPECT_GT(bendAlong(leg, pole), 0.01f) << "the knee bends the pole's way";
        }
    }
}

TEST(TwoBoneIKTest, OutOfReachTheLimbIsStraightAndPointsAtTheTarget) {
    TestHost host;
    Leg leg = makeLeg(host);
    // The offset from the hip is (2, -2, 1), which is 3 long. With a reach of about 0.9 the
    // expected miss is about 2.1.
    const Vec3 target{2, -1, 1};
    const float reach = leg.thigh() + leg.shin();
    const float miss = solveTwoBone(leg.bones(), target, {0, 0, 1});
    const Vec3 hip = leg.hip->transform().position();
    const Vec3 end = leg.foot->transform().position();
    EXPECT_NEAR(miss, glm::length(target - hip) - reach, 1e-3f);
    EXPECT_LT(math::angle(end - hip, target - hip), 0.5f);
    EXPECT_NEAR(glm::length(end - hip), reach, 1e-3f) << "straight";
}

TEST(TwoBoneIKTest, WeightBlendsFromTheAnimatedPoseAndZeroLeavesItAlone) {
    TestHost host;
    Leg leg = makeLeg(host);
    const Vec3 start = leg.foot->transform().position();
    const Vec3 target{0.3f, 0.3f, 0.3f};
    // Compared exactly on purpose of the rule: weight 0 must not even introduce rounding into the
    // pose.
    solveTwoBone(leg.bones(), target, {0, 0, 1}, 0);
    EXPECT_EQ(leg.foot->transform().position(), start);
    // The foot goes halfway along the straight line from its start (0, 0.1, 0) to the target,
    // which is (0.15, 0.2, 0.15). The start is still valid here because the weight 0 call moved
    // nothing.
    solveTwoBone(leg.bones(), target, {0, 0, 1}, 0.5f);
    EXPECT_LT(glm::length(leg.foot->transform().position() - (start + target) * 0.5f), 1e-3f);
}

// Sets the right foot's goal every pass, as a game behaviour would.
class FootPinner : public Behaviour {
public:
    Vec3 goal{0, 0, 0};
    float weight = 1;
    // The weight has to be written in each pass because the animator starts a pass with its
    // weights at zero. The rotation weight is left alone, so this goal concerns the foot's
    // position.
    void onAnimatorIK(int) override {
        auto* animator = getComponent<Animator>();
        animator->setIKPositionWeight(AvatarIKGoal::RightFoot, weight);
        animator->setIKPosition(AvatarIKGoal::RightFoot, goal);
    }
};

TEST(TwoBoneIKTest, TheAnimatorBendsItsLimbsOntoTheGoalsOfItsPass) {
    TestHost host;
    Object& figure = host.createObject("Figure");
    figure.transform().setPosition({5, 0, 0});
    figure.transform().setEulerAngles({0, 90, 0}); // facing +x: its knees bend toward +x
    Leg leg = makeLeg(host, &figure.transform());
    auto& animator = figure.addComponent<Animator>();
    // The pole is given in the figure's own space. The figure is turned 90 degrees about y, so its
    // +z is the world's +x, which is the direction the bend is checked against below.
    animator.setLimb(AvatarIKGoal::RightFoot, *leg.hip, *leg.knee, *leg.foot, {0, 0, 1});
    auto& pinner = figure.addComponent<FootPinner>();
    // A world position. The hip is at (5, 1, 0) in the world, so the goal is about 0.66 away and
    // within reach.
    pinner.goal = {5.1f, 0.35f, 0.05f};
    host.advanceFrames(1);
    EXPECT_LT(glm::length(leg.foot->transform().position() - pinner.goal), 1e-3f);
    EXPECT_GT(bendAlong(leg, {1, 0, 0}), 0.01f) << "the bend direction is the figure's own";

    pinner.weight = 0;
    // The foot's place after the first solve. The animator was given no clip that could pose the
    // leg again, so with the weight at 0 the foot must stay exactly here although the goal moves.
    const Vec3 left = leg.foot->transform().position();
    pinner.goal = {5, 0.5f, 0};
    host.advanceFrames(1);
    EXPECT_EQ(leg.foot->transform().position(), left) << "a goal without weight moves nothing";
}

} // namespace
