// Where a frame must be drawn again, worked out without GL: the pixel rectangles a change covers,
// the UI triangles that moved, the opaque parts of the UI that hide the scene, and the renderers
// (and their shadows) that moved under a still camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/desktop/BatchChanges.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/desktop/SceneChanges.h"
#include "engine/desktop/UiGeometry.h"
#include "engine/render/ShapeTextures.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Checks the arithmetic behind a partial redraw on plain values, with no window opened. The tests
// build rectangles, sprite batches or lists of scene items by hand, hand them to the code under
// test and judge the rectangles that come back, often through covered(). Rectangles are half-open,
// {x0, y0, x1, y1} with x1 and y1 just outside, so this screen is 320 x 180 pixels. Several checks
// come in pairs: changed pixels must be in the region, and still ones must stay out. The
// SceneChanges tests depend on call order, since compare() judges a list against the one given
// before it.
const PixelRect screen{0, 0, 320, 180};

// Every pixel of `r` lies in one of `rects`.
bool covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
    // An empty r has no pixels to visit and so counts as covered.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (std::none_of(rects.begin(), rects.end(), [&](const PixelRect& h) {
                    // A pixel is tested as the 1 x 1 rectangle that starts at it, so several
                    // rectangles may cover r together although none of them contains it alone.
                    return h.contains({x, y, x + 1, y + 1});
                }))
                return false;
    return true;
}

bool covered(const PixelRegion& region, const PixelRect& r) {
    return covered(region.rects(), r);
}

TEST(PixelRegionTest, KeepsEveryPixelAddedInAFewRectanglesWithinTheScreen) {
    // Four is the most rectangles this region may hold, so the 13 additions below force it to
    // merge. Merging may take in extra pixels but may not lose one.
    PixelRegion region(4);
    std::vector<PixelRect> added;
    for (int i = 0; i < 12; ++i) {
        // The multipliers scatter the rectangles and the sizes grow with i: i = 8 gives {296, 84,
        // 312, 97}. All twelve already lie inside the screen, so clipping leaves them as they are.
        const PixelRect r{(i * 37) % 300, (i * 53) % 170, (i * 37) % 300 + 8 + i, (i * 53) % 170 + 5 + i};
        region.add(r, screen);
        added.push_back(r.clippedTo(screen));
    }
    // This one hangs over the corner at the origin, so only {0, 0, 5, 5} of it has to be kept.
    region.add({-20, -20, 5, 5}, screen);
    added.push_back({0, 0, 5, 5});
    EXPECT_LE(region.rects().size(), 4u);
    for (const PixelRect& r : added)
        EXPECT_TRUE(covered(region, r)) << r.x0 << "," << r.y0;
    for (const PixelRect& r : region.rects())
        EXPECT_TRUE(screen.contains(r)) << "nothing outside the screen";
    // Far-apart small changes stay apart rather than becoming one box over the screen.
    PixelRegion two;
    two.add({0, 0, 10, 10}, screen);
    two.add({300, 170, 310, 180}, screen);
    EXPECT_EQ(two.rects().size(), 2u);
    // Two squares of 10 x 10 make 200; one box around both would be 310 x 180 = 55800.
    EXPECT_EQ(two.area(), 200);
}

TEST(PixelRegionTest, ARectangleWithoutAHoleIsTheRestOfIt) {
    const PixelRect r{0, 0, 100, 50};
    struct Case {
        const char* what;
        PixelRect hole;
        std::int64_t area;
    };
    // The expected area is the 5000 pixels of r less the part of the hole inside r. The corner
    // hole reaches out to 200 but takes only x 90 to 100 and y 40 to 50, which is 100 pixels.
    const Case cases[] = {{"in the middle", {40, 10, 60, 20}, 5000 - 200},
                          {"over a corner", {90, 40, 200, 200}, 5000 - 100},
                          {"over all of it", {-1, -1, 101, 51}, 0},
                          {"beside it", {200, 0, 300, 50}, 5000}};
    for (const Case& c : cases) {
        std::vector<PixelRect> pieces;
        r.without(c.hole, pieces);
        std::int64_t area = 0;
        for (const PixelRect& p : pieces) {
            // Pieces that overlapped each other would count their shared pixels twice and push the
            // sum over the expected area.
            area += p.area();
            EXPECT_FALSE(p.overlaps(c.hole)) << c.what;
            EXPECT_TRUE(r.contains(p)) << c.what;
        }
        EXPECT_EQ(area, c.area) << c.what;
    }
}

TEST(BatchChangesTest, OnlyTheTrianglesThatChangedAreRedrawnWhereTheyWereAndAreNow) {
    SpriteBatch before, after;
    before.addRect({10, 10}, {30, 20}, Color::white());
    before.addRect({100, 100}, {120, 120}, Color::white());
    after.addRect({10, 10}, {30, 20}, Color::white());
    after.addRect({140, 100}, {160, 120}, Color::white()); // moved right
    PixelRegion region;
    // True means the two vertex lists could be matched up triangle by triangle. Without that the
    // region says nothing, so the test stops here on false.
    ASSERT_TRUE(BatchChanges::changedAreas(before.vertices(), after.vertices(), region, screen));
    EXPECT_TRUE(covered(region, {100, 100, 120, 120})) << "where it was";
    EXPECT_TRUE(covered(region, {140, 100, 160, 120})) << "where it is";
    for (const PixelRect& r : region.rects())
        EXPECT_FALSE(r.overlaps({10, 10, 30, 20})) << "the still rectangle is not drawn again";

    PixelRegion tinted;
    SpriteBatch recoloured;
    recoloured.addRect({10, 10}, {30, 20}, Color::red());
    recoloured.addRect({100, 100}, {120, 120}, Color::white());
    ASSERT_TRUE(BatchChanges::changedAreas(before.vertices(), recoloured.vertices(), tinted, screen));
    EXPECT_TRUE(covered(tinted, {10, 10, 30, 20}));
    // The rectangle is 20 x 10 = 200 pixels. The bound of 1200 leaves room for a margin around it,
    // but not for a box that also takes in the second rectangle.
    EXPECT_LT(tinted.area(), 40 * 30) << "a new colour redraws that rectangle alone";

    SpriteBatch more = after;
    more.addRect({0, 0}, {5, 5}, Color::white());
    PixelRegion unused;
    EXPECT_FALSE(BatchChanges::changedAreas(before.vertices(), more.vertices(), unused, screen))
        << "a different number of triangles cannot be matched up";
}

TEST(BatchChangesTest, OpaqueCardsHideWhatIsUnderThemButNotTheirRoundCornersOrAnythingSeeThrough) {
    // A rounded card drawn nine-sliced, as the menus draw their popups.
    const SpritePtr rounded = ShapeTextures::roundedBox(28);
    Image card(ImageDesc{.sprite = rounded, .color = Color::white(), .type = ImageType::Sliced});
    DrawItem item{.graphic = &card, .rect = {{20, 20}, {300, 160}}, .color = Color::white(), .scale = 1};
    SpriteBatch batch;
    UiGeometry::appendImage(batch, item, card);
    // A see-through dim over everything and an opaque box too small to be worth it hide nothing.
    batch.addRect({0, 0}, {320, 180}, Color{0, 0, 0, 0.5f});
    batch.addRect({1, 1}, {9, 9}, Color::white());
    BatchChanges changes;
    // The arguments are a smallest area of 256 pixels and an inset of 2. The 8 x 8 box added last
    // has only 64 pixels, so it drops out.
    const std::vector<PixelRect> cards = changes.opaqueRects(batch, 16 * 16, 2);
    // The three checks form a cross. This one keeps 35 pixels off each edge of the card, the next
    // runs to 5 pixels from its left and right edges, and the last to 5 pixels from the other two.
    EXPECT_TRUE(covered(cards, {55, 55, 265, 125})) << "the middle";
    EXPECT_TRUE(covered(cards, {25, 60, 295, 120})) << "across its sides, close to the edge";
    EXPECT_TRUE(covered(cards, {60, 25, 260, 155})) << "down through its top and bottom";
    for (const PixelRect& r : cards) {
        // The card spans {20, 20, 300, 160}; 2 pixels off each side gives these bounds.
        EXPECT_TRUE(PixelRect({22, 22, 298, 158}).contains(r)) << "kept in by the inset";
        EXPECT_FALSE(r.overlaps({20, 20, 28, 28})) << "the round corner shows what is behind it";
    }

    SpriteBatch faded;
    DrawItem ghost = item;
    // Only the draw item fades, while the image keeps its opaque white. opaqueRects sees just the
    // batch, so the alpha has to reach it through the appended vertices.
    ghost.color = Color{1, 1, 1, 0.9f};
    UiGeometry::appendImage(faded, ghost, card);
    EXPECT_TRUE(changes.opaqueRects(faded, 16 * 16, 2).empty()) << "a fading card hides nothing";
}

// The key is an address that tells one renderer from another between calls, and look is a number
// that differs when the appearance does. Extents reach from the centre to each side, so the
// default box is 1 x 1 x 1.
SceneItemLook item(const void* key, Vec3 centre, std::uint64_t look = 1, Vec3 extents = {0.5f, 0.5f, 0.5f}) {
    return {key, look, {centre, extents}, true};
}

// A camera 10 m up looking straight down at the origin over a 320 x 180 screen.
CameraView overhead() {
    CameraView view;
    view.width = 320;
    view.height = 180;
    view.position = {0, 10, 0};
    // The camera looks along y, so up must be another axis: with y as up, the cross product inside
    // lookAt would be zero.
    view.view = glm::lookAt(view.position, Vec3{0, 0, 0}, Vec3{0, 0, 1});
    // Half the field of view is 30 degrees, so half the screen's height shows 10 * tan 30 = 5.77 m
    // at y = 0, and a metre there is about 90 / 5.77 = 15.6 pixels.
    view.projection = glm::perspective(glm::radians(60.0f), 320.0f / 180.0f, 0.3f, 100.0f);
    view.viewProjection = view.projection * view.view;
    return view;
}

TEST(SceneChangesTest, AMovedRendererIsRedrawnWhereItWasAndIsAndStillOnesAreNot) {
    const CameraView view = overhead();
    // Only the addresses count, as keys; all three values are equal.
    const int a = 0, b = 0, c = 0;
    SceneChanges changes;
    PixelRegion first;
    // After the items come a number that stands for the lighting, the camera or null, the sun's
    // direction or null, the limit on the change, and the region to fill. On false the region is
    // no guide to what must be drawn.
    EXPECT_FALSE(
        changes.compare({item(&a, {-3, 0, 0}), item(&b, {3, 0, 0})}, 7, &view, nullptr, 1 << 30, first))
        << "nothing to compare the first frame with";
    PixelRegion still;
    EXPECT_TRUE(
        changes.compare({item(&a, {-3, 0, 0}), item(&b, {3, 0, 0})}, 7, &view, nullptr, 1 << 30, still));
    EXPECT_TRUE(still.empty());

    PixelRegion moved;
    EXPECT_TRUE(
        changes.compare({item(&a, {-3, 0, 0}), item(&b, {3, 0, 2})}, 7, &view, nullptr, 1 << 30, moved));
    EXPECT_TRUE(covered(moved, SceneChanges::screenRect({{3, 0, 0}, {0.5f, 0.5f, 0.5f}}, view)));
    EXPECT_TRUE(covered(moved, SceneChanges::screenRect({{3, 0, 2}, {0.5f, 0.5f, 0.5f}}, view)));
    // The still box is 6 m from the moving one, about 94 pixels, so a region that touched it would
    // have grown far beyond the change.
    for (const PixelRect& r : moved.rects())
        EXPECT_FALSE(r.overlaps(SceneChanges::screenRect({{-3, 0, 0}, {0.5f, 0.5f, 0.5f}}, view)));

    PixelRegion repainted, gone, added;
    // Only the look number of a differs, 1 to 2; both boxes stay in place.
    EXPECT_TRUE(changes.compare({item(&a, {-3, 0, 0}, 2), item(&b, {3, 0, 2})}, 7, &view, nullptr, 1 << 30,
                                repainted));
    EXPECT_TRUE(covered(repainted, SceneChanges::screenRect({{-3, 0, 0}, {0.5f, 0.5f, 0.5f}}, view)))
        << "new paint";
    EXPECT_TRUE(changes.compare({item(&a, {-3, 0, 0}, 2)}, 7, &view, nullptr, 1 << 30, gone));
    EXPECT_TRUE(covered(gone, SceneChanges::screenRect({{3, 0, 2}, {0.5f, 0.5f, 0.5f}}, view)))
        << "where it went from";
    EXPECT_TRUE(
        changes.compare({item(&a, {-3, 0, 0}, 2), item(&c, {0, 0, 0})}, 7, &view, nullptr, 1 << 30, added));
    EXPECT_TRUE(covered(added, SceneChanges::screenRect({{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, view)))
        << "a new one";

    PixelRegion relit, unseen, big;
    EXPECT_FALSE(
        changes.compare({item(&a, {-3, 0, 0}, 2), item(&c, {0, 0, 0})}, 8, &view, nullptr, 1 << 30, relit))
        << "a light changed: every pixel may have";
    EXPECT_FALSE(
        changes.compare({item(&a, {-3, 0, 0}, 2), item(&c, {0, 0, 0})}, 8, nullptr, nullptr, 1 << 30, unseen))
        << "the camera moved";
    // Moving c by 1 m is enough: its box alone covers roughly 15.6 x 15.6 = 243 pixels, over the
    // limit of 100.
    EXPECT_FALSE(changes.compare({item(&a, {-3, 0, 0}, 2), item(&c, {0, 0, 1})}, 8, &view, nullptr, 100, big))
        << "more changed than the limit";
    PixelRegion after;
    // These are the items of the previous call, which returned false. Had that call not stored
    // them, c would show up here as moved from z = 0 to z = 1.
    EXPECT_TRUE(
        changes.compare({item(&a, {-3, 0, 0}, 2), item(&c, {0, 0, 1})}, 8, &view, nullptr, 1 << 30, after));
    EXPECT_TRUE(after.empty()) << "what was given last time is remembered, compared or not";
}

TEST(SceneChangesTest, AMovedCasterRedrawsTheGroundItsShadowCanReachAlongTheSunOnly) {
    const CameraView view = overhead();
    const int ground = 0, flyer = 0, other = 0;
    const Vec3 sun = glm::normalize(Vec3{1, -1, 0}); // shining down and to the right (+x)
    // Two scenes differ only in the flyer's z. The ground's top lies at -0.05 + 0.05 = 0, the
    // height at which the shadow is looked for below.
    auto scene = [&](float z) {
        return std::vector<SceneItemLook>{item(&ground, {0, -0.05f, 0}, 1, {8, 0.05f, 5}),
                                          item(&flyer, {-2, 2, z}), item(&other, {-4, 0.5f, -3})};
    };
    SceneChanges changes;
    PixelRegion unused, moved;
    // This call only gives the next one something to compare with, so its result is not checked.
    changes.compare(scene(0), 1, &view, &sun, 1 << 30, unused);
    ASSERT_TRUE(changes.compare(scene(1), 1, &view, &sun, 1 << 30, moved));
    // 2 m up under a 45 degree sun: the shadow lies 2 m to the right on the ground.
    EXPECT_TRUE(covered(moved, SceneChanges::screenRect({{0, 0, 0}, {0.5f, 0.01f, 0.5f}}, view))) << "then";
    EXPECT_TRUE(covered(moved, SceneChanges::screenRect({{0, 0, 1}, {0.5f, 0.01f, 0.5f}}, view))) << "now";
    for (const PixelRect& r : moved.rects()) {
        // The flyer's left edge is at x = -2.5 and its top at y = 2.5. Seen from 10 m up, that
        // edge appears over x = -2.5 * 10 / 7.5 = -3.3 on the ground, clear of this patch, which
        // ends at -4.6.
        EXPECT_FALSE(r.overlaps(SceneChanges::screenRect({{-5, 0, 0}, {0.4f, 0.01f, 0.4f}}, view)))
            << "up-sun of the caster no shadow of it can fall";
        // The furthest ray passes the flyer's edge at x = -1.5, y = 2.5 and lands at x = 1, short
        // of this patch, which starts at 4.6.
        EXPECT_FALSE(r.overlaps(SceneChanges::screenRect({{5, 0, 0}, {0.4f, 0.01f, 0.4f}}, view)))
            << "nor past where its rays meet the ground";
    }
}

} // namespace
