// The decoration builders the gameplay scenes call: each makes a named root that lives and
// moves on its own.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/physics/CharacterController.h"
#include "game/effects/FairyAI.h"
#include "kits/birds/LivingBirdsController.h"
#include "scenes/common/Decoration.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Builds decorations on a bare test host through the scenes builders, finds the results by object
// name or component, runs simulated time and checks where things went. What a builder sets up can
// be read straight away, while birds, wandering and spinning are checked only after frames have
// run. Expected positions follow from the centres, sizes and speeds passed to the builders, so a
// change to those arguments needs new limits.
TEST(DecorationTest, TheBirdFlockControllerIsFoundByItsSceneName) {
    TestHost host;
    scenes::addBirdFlock(host, {.flockSize = 8, .areaCentre = {5, 6, 5}, .areaSize = {10, 4, 10}});
    Object* controller = host.find("_livingBirdsController");
    ASSERT_NE(controller, nullptr);
    host.advanceSeconds(2);
    const auto& flock = *controller->getComponent<kits::birds::LivingBirdsController>();
    ASSERT_EQ(flock.birds().size(), 8u);
    for (const Vec3& p : flock.positions()) {
        // The area is 10 wide around x = 5, so birds stay between 0 and 10. Its height of 4 around
        // y = 6 gives a floor at 4.
        EXPECT_LE(std::abs(p.x - 5), 5.001f);
        EXPECT_GE(p.y, 4 - 1e-3f);
    }
}

TEST(DecorationTest, TheFairyWandersInItsBoxWithItsClipsAndController) {
    TestHost host;
    Object& fairy = scenes::addFairy(host, {.position = {0, 3, 0}, .boxMin = {-4, 2, -4}, .boxMax = {4, 4, 4}, .seed = 21});
    ASSERT_NE(fairy.getComponent<CharacterController>(), nullptr);
    auto& ai = *fairy.getComponent<FairyAI>();
    const Vec3 start = fairy.transform().position();
    bool walked = false, hovered = false;
    // 1200 frames leave time for both states. The two flags latch, because state cannot be 0 and 1
    // in the same frame.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        host.advanceFrames(1);
        const Vec3 t = ai.targetPosition;
        // Tested after each frame, so one stray target ends the test. These limits differ from the
        // box corners passed in: x may run from -2 to 8.
        ASSERT_TRUE(t.x >= -2 && t.x <= 8 && t.y >= 3 && t.y <= 7 && t.z >= -2 && t.z <= 8);
        auto& clips = *fairy.getComponent<Animation>();
        walked = walked || (ai.state == 0 && clips.isPlaying("walk"));
        hovered = hovered || (ai.state == 1 && clips.isPlaying("idle"));
    }
    EXPECT_TRUE(walked && hovered);
    EXPECT_GT(glm::length(fairy.transform().position() - start), 1) << "it went somewhere";
}

TEST(DecorationTest, CourseLifePlacesTheFigureTheFlockWithItsPerchesAndTheFairy) {
    TestHost host;
    scenes::addCourseLife(host, {.operatorFigure = {.position = {4, 0, 2}},
                                 .birdAreaCentre = {0, 5, 0},
                                 .birdAreaSize = {20, 6, 20},
                                 .birdCount = 6,
                                 .perches = {{1, 2, 1}, {-1, 2, 1}},
                                 .fairy = scenes::FairyDesc{.position = {0, 3, 0}}});
    ASSERT_NE(host.find("OperatorFigure"), nullptr);
    EXPECT_EQ(host.find("OperatorFigure")->transform().position(), Vec3(4, 0, 2));
    ASSERT_NE(host.find("Fairy"), nullptr);
    Object* birds = host.find("_livingBirdsController");
    ASSERT_NE(birds, nullptr);
    const auto& flock = *birds->getComponent<kits::birds::LivingBirdsController>();
    ASSERT_EQ(flock.settings().landingSpots.size(), 2u);
    EXPECT_EQ(flock.settings().landingSpots[1]->transform().position(), Vec3(-1, 2, 1));
    // The landing spots were readable right after building, but the flock is counted only once
    // frames have run.
    host.advanceFrames(2);
    EXPECT_EQ(flock.birds().size(), 6u);
}

TEST(DecorationTest, PropsSpinAndFloat) {
    TestHost host;
    Object& spinner = scenes::addSpinningProp(host, {1, 2, 3}, scenes::SpinAxis::y, 90);
    Object& balloon = scenes::addFloatingProp(host, {0, 1, 0}, 0.5f, 1);
    host.advanceFrames(1);
    host.advanceSeconds(1);
    // One second at 90 degrees a second turns it to -90, which reads as 270. The balloon stands at
    // its base height 1 plus 0.5.
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 270, 0.5f) << "90 degrees the negative way";
    EXPECT_NEAR(balloon.transform().position().y, 1.5f, 1e-3f);
}

} // namespace
