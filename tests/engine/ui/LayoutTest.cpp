// Screen rects from anchors, pivots, sizes and scales, under canvases scaled to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/UiBuilder.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Checks the screen rects the UI service works out for elements under a canvas. Most tests share a
// fixture whose canvas turns one unit into two pixels: they add elements with given anchors,
// pivot, size and offset, then compare the resulting corners in pixels with y growing upwards. One
// test asks a canvas for its scale directly, without a host. The later tests cover the two-way
// link between a transform's local position and the anchored position, where a layout pass has to
// run before one shows in the other.
void expectRect(const UiRect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// An 800 x 600 reference canvas on a 1600 x 1200 screen: two pixels per canvas unit.
struct ScaledCanvas : ::testing::Test {
    // Has to stay above canvas, whose initializer calls makeCanvas(), which already uses the host.
    TestHost host;
    Object& canvas = makeCanvas();
    Object& makeCanvas() {
        host.service<Screen>().setSize(1600, 1200);
        Object& o = host.createObject("Canvas");
        // Matching 0 takes the scale from the width alone, 1600 / 800 = 2, so a later change of
        // screen height leaves it at 2.
        o.addComponent<Canvas>(CanvasDesc{.referenceResolution = {800, 600}, .matchWidthOrHeight = 0});
        return o;
    }
    Object& element(Object& parent, const RectTransformDesc& d) {
        Object& o = host.createObject("E", &parent.transform());
        o.addComponent<RectTransform>(d);
        return o;
    }
    UiRect rectOf(const Object& o) { return host.service<UiService>().screenRectOf(o); }
};

TEST_F(ScaledCanvas, AnchorsPivotsAndSizesPlaceRectsOnScreen) {
    struct Case {
        const char* what;
        RectTransformDesc desc;
        Vec2 min, max;
    };
    // The five pairs are the two anchors, the pivot, the size and the offset. In the top-right
    // case the pivot sits 10 units, 20 pixels, inside (1600, 1200), giving a maximum of (1580,
    // 1180); 100 x 50 units take off 200 x 100 pixels. With stretched anchors the size is added to
    // the anchored span: 800 - 40 = 760 units, or 1520 pixels, from 40 to 1560.
    const std::vector<Case> cases = {
        {"centred 100 x 50",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}},
         {700, 550},
         {900, 650}},
        {"top-right corner, 10 units in",
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}},
         {1380, 1080},
         {1580, 1180}},
        {"bottom-left corner, pivot centre",
         {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {30, 30}},
         {20, 20},
         {100, 100}},
        {"stretched with 20 / 10 unit insets",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}},
         {40, 20},
         {1560, 1180}},
        {"a bar along the bottom, 50 high",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 0}},
         {0, 0},
         {1600, 100}},
        {"anchored to the right half", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}, {800, 0}, {1600, 1200}},
    };
    for (const Case& c : cases)
        expectRect(rectOf(element(canvas, c.desc)), c.min, c.max, c.what);
}

TEST_F(ScaledCanvas, ChildrenResolveAgainstTheirParentRect) {
    // A 200 x 100 panel whose bottom-left corner is 100 units from the canvas's bottom-left.
    Object& panel = element(canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}});
    // Offset 100 and size 200 x 100 double to 200 and 400 x 200, so the panel ends at (600, 400).
    expectRect(rectOf(panel), {200, 200}, {600, 400}, "panel");
    Object& topRight = element(panel, {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {0, 0}});
    expectRect(rectOf(topRight), {560, 360}, {600, 400}, "child in the panel's top-right corner");
    Object& inset = element(panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
    // A size of -20 takes 10 units, 20 pixels, off both ends: 200 + 20 and 600 - 20.
    expectRect(rectOf(inset), {220, 220}, {580, 380}, "child stretched inside with insets");

    // A plain object without a rect covers its parent's.
    Object& group = host.createObject("Group", &panel.transform());
    expectRect(rectOf(group), {200, 200}, {600, 400}, "rectless object");
    Object& grandchild = element(group, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
    // The panel's centre is (400, 300), and 10 units make 20 pixels, 10 to either side.
    expectRect(rectOf(grandchild), {390, 290}, {410, 310}, "centred under the rectless object");
}

TEST_F(ScaledCanvas, ScaleGrowsAnElementAndItsChildrenAboutItsPivot) {
    Object& panel = element(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    Object& child = element(panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {0, 0}});
    // Scaled after the child exists, so the child's rect must follow too.
    panel.transform().setLocalScale({2, 2, 1});
    // 100 units are 200 pixels, doubled to 400 about the centre (800, 600), so x runs from 600 to
    // 1000.
    expectRect(rectOf(panel), {600, 400}, {1000, 800}, "scaled panel");
    // The corner is now at (1000, 800), and the child's 10 units become 10 x 2 x 2 = 40 pixels, 20
    // either way.
    expectRect(rectOf(child), {980, 780}, {1020, 820}, "child on the scaled panel's corner");
}

TEST(CanvasScaling, ReferenceResolutionFitsTheScreen) {
    struct Case {
        const char* what;
        CanvasDesc desc;
        Vec2 screen;
        float scale;
    };
    // On 1600 x 900 the width asks for 1600 / 800 = 2 and the height for 900 / 600 = 1.5. Halfway
    // in log space is the geometric mean, sqrt(2 x 1.5) = sqrt(3), about 1.73, and not the plain
    // average 1.75.
    const std::vector<Case> cases = {
        {"same aspect, smaller screen", {.referenceResolution = {1920, 1080}}, {1280, 720}, 2.0f / 3.0f},
        {"match width", {.referenceResolution = {800, 600}, .matchWidthOrHeight = 0}, {1600, 900}, 2.0f},
        {"match height", {.referenceResolution = {800, 600}, .matchWidthOrHeight = 1}, {1600, 900}, 1.5f},
        {"halfway, in log space",
         {.referenceResolution = {800, 600}, .matchWidthOrHeight = 0.5f},
         {1600, 900},
         std::sqrt(3.0f)},
        {"constant pixel size",
         {.scaleMode = CanvasScaleMode::ConstantPixelSize, .scaleFactor = 1.5f},
         {1600, 900},
         1.5f},
        {"a nonsense factor falls back to 1",
         {.scaleMode = CanvasScaleMode::ConstantPixelSize, .scaleFactor = 0},
         {1600, 900},
         1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas(c.desc).scaleFor(c.screen), c.scale, 1e-4f) << c.what;
}

TEST_F(ScaledCanvas, AnchoredElementsKeepTheirCornerWhenTheScreenChanges) {
    Object& corner = element(canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
    expectRect(rectOf(corner), {1380, 1080}, {1580, 1180}, "before");
    host.service<UiService>().drawList(); // a layout pass writes the local positions back
    // Still two pixels a unit (the canvas matches widths), but the canvas is 800 units tall now.
    host.service<Screen>().setSize(1600, 1600);
    // The first pass stored a local position worked out for the old height. Taken as a move by
    // hand in this pass, it would hold the element in place instead of letting it follow the
    // corner.
    host.service<UiService>().drawList();
    // The top is now 1600 - 20 = 1580 and the bottom 100 pixels lower; x is unchanged.
    expectRect(rectOf(corner), {1380, 1480}, {1580, 1580}, "after the screen grew taller");
}

TEST_F(ScaledCanvas, TheTransformsLocalPositionAndTheRectAgree) {
    Object& corner = element(canvas, {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
    // The layout in this frame writes the local position. The pivot is at (790, 590) units and the
    // canvas centre at (400, 300), which leaves (390, 290).
    host.advanceFrames(1);
    // The pivot relative to the canvas's centre, in canvas units.
    EXPECT_EQ(corner.transform().localPosition(), (Vec3{390, 290, 0}));

    // Moving the transform moves the element and shows in its anchored position.
    corner.transform().setLocalPosition({300, 200, 0});
    auto* rect = corner.getComponent<RectTransform>();
    // Read with no frame in between. (300, 200) from the centre is (700, 500) from the
    // bottom-left, 100 short of the anchor (800, 600) on both axes.
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{-100, -100}));
    expectRect(rectOf(corner), {1200, 900}, {1400, 1000}, "after a direct move");

    // And the anchored position moves the transform once laid out.
    rect->setAnchoredPosition({-50, -50});
    // This direction needs a layout pass: 800 - 50 - 400 = 350 and 600 - 50 - 300 = 250.
    host.advanceFrames(1);
    EXPECT_EQ(corner.transform().localPosition(), (Vec3{350, 250, 0}));
}

TEST_F(ScaledCanvas, AnInactiveElementStillHasARect) {
    Object& panel = element(canvas, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}});
    // Being inactive takes an element off the screen but not out of the layout, so its place can
    // still be asked for.
    panel.setActive(false);
    expectRect(rectOf(panel), {0, 0}, {100, 100}, "inactive");
    Object& loose = host.createObject("NotUi");
    // Without a RectTransform or a canvas above it there is nothing to measure, so the optional
    // comes back empty.
    EXPECT_FALSE(host.service<UiService>().frameOf(loose).has_value());
}

} // namespace
