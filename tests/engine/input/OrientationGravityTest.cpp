// The tilt a browser's device orientation gives: lying flat, tipped right, front edge up, and
// the same tips with the picture turned for landscape, as a child holding a phone sideways sees.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/OrientationGravity.h"

namespace {

struct Case {
    const char* what;
    float beta, gamma, screenAngle;
    engine::Vec3 gravity;
};

TEST(OrientationGravityTest, TipsReadAsGravityInThePicturesFrame) {
    const float h = std::sqrt(0.5f);
    for (const Case& c : {
             Case{"flat", 0, 0, 0, {0, 0, -1}},
             Case{"right edge down 90", 0, 90, 0, {1, 0, 0}},
             Case{"left edge down 45", 0, -45, 0, {-h, 0, -h}},
             Case{"front edge up 90 (held upright)", 90, 0, 0, {0, -1, 0}},
             Case{"front edge up 45", 45, 0, 0, {0, -h, -h}},
             // Landscape, the device turned counter-clockwise (its top to the left): the picture's
             // right is the device's bottom edge, the picture's top its right edge.
             Case{"landscape 90, device top down 45: picture tips left", -45, 0, 90, {-h, 0, -h}},
             Case{"landscape 90, device top up 45: picture tips right", 45, 0, 90, {h, 0, -h}},
             Case{"landscape 90, device right edge down 45: picture top down", 0, 45, 90, {0, h, -h}},
             // Turned clockwise (its top to the right): the same tip of the device tips the other way.
             Case{"landscape 270, device top up 45: picture tips left", 45, 0, 270, {-h, 0, -h}},
             Case{"upside down 180, right edge down 90", 0, 90, 180, {-1, 0, 0}},
         }) {
        const engine::Vec3 g = engine::gravityFromOrientation(c.beta, c.gamma, c.screenAngle);
        EXPECT_NEAR(g.x, c.gravity.x, 1e-5f) << c.what;
        EXPECT_NEAR(g.y, c.gravity.y, 1e-5f) << c.what;
        EXPECT_NEAR(g.z, c.gravity.z, 1e-5f) << c.what;
        EXPECT_NEAR(glm::length(g), 1.0f, 1e-5f) << c.what << ": always one g";
    }
}

TEST(OrientationGravityTest, AnglesThatAreNotNumbersReadAsLyingFlat) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto [beta, gamma] : {std::pair{nan, 0.0f}, std::pair{0.0f, inf}}) {
        const engine::Vec3 g = engine::gravityFromOrientation(beta, gamma, 0);
        EXPECT_EQ(g, (engine::Vec3{0, 0, -1}));
    }
    const engine::Vec3 g = engine::gravityFromOrientation(0, 90, nan);
    EXPECT_NEAR(g.x, 1.0f, 1e-5f) << "an unknown screen angle counts as the natural one";
}

} // namespace
