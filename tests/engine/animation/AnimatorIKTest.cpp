// Limb goals of the animator: set during the IK pass, readable after, refused outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Runs figures through a test host frame by frame and compares what their behaviours wrote inside
// onAnimatorIK with what the animator reports once the frame is over. Behaviours append
// "name.callback" entries to the vector behind this pointer, so the order of a whole frame can be
// compared as one list. The fixture points it at its own vector in SetUp and clears it in
// TearDown, and behaviours check it for null before writing.
std::vector<std::string>* journal = nullptr;

// Stands in for a game behaviour: it writes a goal at the wrong time, from update, and another at
// the right time, from onAnimatorIK.
class Pinner : public Behaviour {
public:
    Animator* animator = nullptr;
    Vec3 handTarget{1, 2, 3};
    bool pin = true;
    int passes = 0;
    // Stays null on an object without an Animator. That is why update checks the pointer, while
    // onAnimatorIK, which is not called on such an object, uses it directly.
    void awake() override { animator = getComponent<Animator>(); }
    void update() override {
        if (journal) journal->push_back(name() + ".update");
        // Outside the pass this has no effect.
        if (animator) animator->setIKPosition(AvatarIKGoal::LeftFoot, {9, 9, 9});
    }
    void lateUpdate() override {
        if (journal) journal->push_back(name() + ".lateUpdate");
    }
    void onAnimatorIK(int layer) override {
        ++passes;
        if (journal) journal->push_back(name() + ".ik" + std::to_string(layer));
        EXPECT_TRUE(animator->inIKPass());
        if (!pin) {
            // This branch leaves the rotation weight and the position unwritten, so what a test
            // reads for those two afterwards was decided by the animator and not by this call.
            animator->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
            return;
        }
        animator->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
        animator->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
        animator->setIKPosition(AvatarIKGoal::RightHand, handTarget);
        animator->setIKRotation(AvatarIKGoal::RightHand, math::euler(0, 90, 0));
    }
};

struct AnimatorIKTest : ::testing::Test {
    std::vector<std::string> events;
    TestHost host;
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }
    // Adds the Animator before the Pinner so that awake finds it. The tests use the returned
    // Pinner's animator before the first frame has run.
    Pinner& figure(const std::string& name) {
        Object& o = host.createObject(name);
        o.addComponent<Animator>();
        return o.addComponent<Pinner>();
    }
};

TEST_F(AnimatorIKTest, GoalsSetDuringThePassAreReadableAfterIt) {
    Pinner& p = figure("a");
    host.advanceFrames(1);
    const Animator& anim = *p.animator;
    EXPECT_FALSE(anim.inIKPass());
    EXPECT_FLOAT_EQ(anim.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_FLOAT_EQ(anim.getIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(anim.getIKPosition(AvatarIKGoal::RightHand), Vec3(1, 2, 3));
    // Rotations are compared by the angle between them, which tolerates rounding in the
    // quaternion's components.
    EXPECT_LT(math::angle(anim.getIKRotation(AvatarIKGoal::RightHand), math::euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(anim.getIKPosition(AvatarIKGoal::LeftFoot), Vec3(0, 0, 0))
        << "the write from update was ignored";
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "outside onAnimatorIK is ignored"));
    host.advanceFrames(3);
    // Four frames have run by now and update made its refused write in each, yet the log holds one
    // entry.
    EXPECT_EQ(Log::count("outside onAnimatorIK"), 1u) << "warned once, not every frame";
}

TEST_F(AnimatorIKTest, EachPassStartsWithTheWeightsAtZero) {
    Pinner& p = figure("a");
    host.advanceFrames(1);
    p.pin = false; // only writes the right hand's position weight, to 0
    // With pin off this target is not passed on. Reading (1, 2, 3) below therefore shows the
    // position kept from the first frame.
    p.handTarget = {7, 7, 7};
    host.advanceFrames(1);
    EXPECT_FLOAT_EQ(p.animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(p.animator->getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f)
        << "not set this pass, so back to 0: the hand follows its animation";
    EXPECT_EQ(p.animator->getIKPosition(AvatarIKGoal::RightHand), Vec3(1, 2, 3))
        << "positions keep their last value";
}

TEST_F(AnimatorIKTest, ThePassRunsAfterLateUpdateForEnabledAnimatorsInCreationOrder) {
    Pinner& a = figure("a");
    Pinner& b = figure("b");
    // A behaviour on an object without an animator is never called in the pass.
    host.createObject("loose").addComponent<Pinner>();
    // Enabled again after a: creation order still decides.
    a.animator->setEnabled(false);
    a.animator->setEnabled(true);
    events.clear();
    host.advanceFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.update", "b.update", "loose.update", "a.lateUpdate",
                                                "b.lateUpdate", "loose.lateUpdate", "a.ik0", "b.ik0"}));

    // The two figures are switched off on opposite sides: b keeps its behaviour but loses its
    // animator, a keeps its animator but loses its behaviour. Both ".ik0" entries must vanish,
    // while b still gets update and lateUpdate.
    b.animator->setEnabled(false);
    a.setEnabled(false);
    events.clear();
    host.advanceFrames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"b.update", "loose.update", "b.lateUpdate", "loose.lateUpdate"}))
        << "no pass for a disabled animator, no call to a disabled behaviour";
    EXPECT_EQ(host.service<AnimationSystem>().ikPassCount(), 2u);
}

} // namespace
