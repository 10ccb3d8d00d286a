// Rotation conventions and the transform's world/local conversions.
#include <gtest/gtest.h>

#include "tests/support/TestHost.h"

using namespace engine;

namespace {

// Compares each component on its own, since float rotations rarely give exact zeros and ones.
void expectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, KnownRotations) {
    // Fixes the direction of yaw: a positive angle swings forward, which is +z, towards +x.
    expectVec(math::euler(0, 90, 0) * math::forward, {1, 0, 0});
    Vec3 pitched = math::euler(10, 0, 0) * math::forward;
    EXPECT_LT(pitched.y, 0) << "a positive pitch lowers the nose";
    EXPECT_NEAR(math::angle(pitched, math::forward), 10.0f, 1e-3f);
    // Roll applies first: roll 90 then yaw 90 puts the right wing down... up vector to -x? Check
    // composition: up after roll 90 is -x; yaw 90 turns -x into +z.
    expectVec(math::euler(0, 90, 90) * math::up, {0, 0, 1});
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    // Negative and large angles test the wrapping. Pitch stays short of 90 degrees either way,
    // where yaw and roll could no longer be told apart and the angles would not come back one by
    // one.
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 0, 0}, {45, 180, 270}, {-89, 1, 359}};
    for (const Vec3& c : cases) {
        Vec3 back = math::eulerAngles(math::euler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_LT(math::angle(math::euler(back), math::euler(c)), 1e-2f) << c.x << " " << c.y << " " << c.z;
        // The difference is wrapped because an input of -10 comes back as 350: they are 360 apart,
        // which wraps to 0.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(math::wrapAngle180(back[i] - c[i]), 0.0f, 1e-2f);
    }
}

TEST(MathTest, LookRotationSlerpAndAngles) {
    // The direction is deliberately not of unit length, so lookRotation has to cope with that.
    Quat q = math::lookRotation({1, 0, 1});
    expectVec(q * math::forward, glm::normalize(Vec3{1, 0, 1}));
    expectVec(q * math::up, {0, 1, 0});
    Quat half = math::slerp(math::identity, math::euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(math::eulerAngles(half).y, 45.0f, 1e-3f);
    EXPECT_NEAR(math::angle(math::identity, math::euler(0, 90, 0)), 90.0f, 1e-3f);
    // By symmetry nlerp meets slerp at the midpoint, hence 45 here as well. Elsewhere between the
    // ends it turns at an uneven rate.
    EXPECT_NEAR(math::angle(math::nlerp(math::identity, math::euler(0, 90, 0), 0.5f), math::identity), 45.0f, 0.5f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A step of 3 from 9 would overshoot, so the result stops at the target.
    EXPECT_FLOAT_EQ(math::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    expectVec(math::moveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 4), {0, 0, 4});
    EXPECT_FLOAT_EQ(math::clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(math::lerp(2.0f, 4.0f, 0.25f), 2.5f);
}

TEST(TransformTest, WorldAndLocalConversionsUnderAParent) {
    testsupport::TestHost host;
    Object& parent = host.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(math::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = host.createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's scale turns local z 1 into 2, its yaw turns that towards +x, and its position
    // adds 10, which gives 12.
    expectVec(child.transform().position(), {12, 0, 0});
    expectVec(child.transform().forward(), {1, 0, 0});
    // The same steps undone in reverse: 12 minus 10 is 2, turned back to +z and halved to 1.
    expectVec(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Reparenting keeps the world pose.
    child.transform().setParent(nullptr);
    expectVec(child.transform().position(), {12, 0, 0});
    // Without a parent the factor of 2 must have moved into the child's own scale.
    expectVec(child.transform().lossyScale(), {2, 2, 2});
    auto before = child.transform().changeStamp();
    child.transform().setParent(&parent.transform());
    parent.transform().setPosition({0, 0, 0});
    EXPECT_GT(child.transform().changeStamp(), before) << "a parent's move reaches the child's stamp";
}

} // namespace
