// Fill gauges and aspect fitting: what part of its rect an image shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Checks which part of a rect an image covers, using the triangles it would draw. The triangle
// list is reduced to two figures, its total area and its bounding box, so the tests fix the share
// and the place of a fill without fixing how it is cut up. The area is half the absolute cross
// product of two edges, so winding does not matter, but overlapping triangles would count twice.
// The last test leaves triangles aside and compares the fitted rect directly.
float area(const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

// Needs at least one point, since at(0) throws on an empty list; the table test asserts that there
// are triangles first.
UiRect bounds(const std::vector<Vec2>& pts) {
    UiRect r{pts.at(0), pts.at(0)};
    for (Vec2 p : pts) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

const UiRect gauge{{100, 50}, {300, 150}}; // 200 x 100, centre (200, 100)

TEST(ImageFill, ShowsTheFilledShareOfTheRect) {
    struct Case {
        const char* what;
        FillSettings fill;
        float share;
        UiRect covers;
    };
    // The number after the method is the starting side: 0 is left for Horizontal, and bottom for
    // Vertical and Radial360. y grows upwards. For example, 0.3 of a width of 200 is 60, so a fill
    // from the left covers x 100 to 160.
    const std::vector<Case> cases = {
        {"horizontal from the left", {FillMethod::Horizontal, 0, true, 0.3f}, 0.3f, {{100, 50}, {160, 150}}},
        {"horizontal from the right", {FillMethod::Horizontal, 1, true, 0.3f}, 0.3f, {{240, 50}, {300, 150}}},
        {"vertical from the bottom", {FillMethod::Vertical, 0, true, 0.25f}, 0.25f, {{100, 50}, {300, 75}}},
        {"vertical from the top", {FillMethod::Vertical, 1, true, 0.25f}, 0.25f, {{100, 125}, {300, 150}}},
        {"a quarter turn clockwise from the top",
         {FillMethod::Radial360, 2, true, 0.25f},
         0.25f,
         {{200, 100}, {300, 150}}},
        {"a quarter turn counter-clockwise from the top",
         {FillMethod::Radial360, 2, false, 0.25f},
         0.25f,
         {{100, 100}, {200, 150}}},
        {"an eighth clockwise from the bottom",
         {FillMethod::Radial360, 0, true, 0.125f},
         0.125f,
         {{100, 50}, {200, 100}}},
        {"three eighths from the right",
         {FillMethod::Radial360, 1, false, 0.375f},
         0.375f,
         {{100, 100}, {300, 150}}},
        {"full circle", {FillMethod::Radial360, 0, true, 1}, 1.0f, gauge},
        {"an amount above 1 is full", {FillMethod::Horizontal, 0, true, 4}, 1.0f, gauge},
    };
    for (const Case& c : cases) {
        auto tris = fillTriangles(gauge, c.fill);
        ASSERT_FALSE(tris.empty()) << c.what;
        // The whole rect is 200 x 100 = 20000. An eighth is 2500, the triangle from the centre to
        // the bottom middle and the bottom-left corner, so eighths end at corners even though the
        // rect is not square.
        EXPECT_NEAR(area(tris), c.share * 20000.0f, 0.5f) << c.what;
        UiRect b = bounds(tris);
        EXPECT_NEAR(b.min.x, c.covers.min.x, 1e-2f) << c.what;
        EXPECT_NEAR(b.min.y, c.covers.min.y, 1e-2f) << c.what;
        EXPECT_NEAR(b.max.x, c.covers.max.x, 1e-2f) << c.what;
        EXPECT_NEAR(b.max.y, c.covers.max.y, 1e-2f) << c.what;
    }
    // Amounts of 0 or less give no triangles at all, so these two cannot go through the table,
    // which needs a bounding box.
    EXPECT_TRUE(fillTriangles(gauge, {FillMethod::Radial360, 0, true, 0}).empty());
    EXPECT_TRUE(fillTriangles(gauge, {FillMethod::Horizontal, 0, true, -1}).empty());
}

TEST(ImageFill, RadialSweepGrowsSteadily) {
    // Between eighths the area is not linear in the amount, but it never shrinks.
    float last = 0;
    // Starts at 1/64 because 0 gives an empty list, and ends at exactly 1 so the last area can be
    // compared with the full rect.
    for (int i = 1; i <= 64; ++i) {
        float a = area(fillTriangles(gauge, {FillMethod::Radial360, 3, true, i / 64.0f}));
        EXPECT_GE(a + 1e-3f, last) << i;
        last = a;
    }
    EXPECT_NEAR(last, 20000.0f, 0.5f);
}

TEST(ImageFill, AnImageFillsOnlyWhenFilled) {
    // The half fill is set, but the type is not Filled yet, so it must have no effect.
    Image image(ImageDesc{.fill = {FillMethod::Horizontal, 0, true, 0.5f}});
    EXPECT_NEAR(area(image.visibleTriangles(gauge)), 20000.0f, 0.5f) << "a simple image shows whole";
    image.setType(ImageType::Filled);
    EXPECT_NEAR(area(image.visibleTriangles(gauge)), 10000.0f, 0.5f);
    // Clamped to 1 when set, so the getter never shows the 1.7.
    image.setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST(ImageFill, PreserveAspectFitsTheSpriteInsideTheRect) {
    auto sprite = Sprite::create(std::make_shared<Texture>(50, 100));
    Image image(ImageDesc{.sprite = sprite, .preserveAspect = true});
    // The scale is the smaller of 200 / 50 and 100 / 100, so the sprite stays 50 x 100 and the
    // spare 150 is split: 100 + 75 = 175.
    EXPECT_EQ(image.drawRect(gauge), (UiRect{{175, 50}, {225, 150}})) << "a tall sprite in a wide rect";
    // With pivot (0, 0) all the spare width goes to the right, so the sprite starts at the rect's
    // own left edge.
    EXPECT_EQ(image.drawRect(gauge, {0, 0}), (UiRect{{100, 50}, {150, 150}})) << "placed by the pivot";
    image.setPreserveAspect(false);
    EXPECT_EQ(image.drawRect(gauge), gauge);
}

} // namespace
