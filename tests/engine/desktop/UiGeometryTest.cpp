// What the UI and the GUI pass become as triangles: images whole, part-filled, keeping their
// aspect, sprite-textured and turned; texts; the GUI's top-left rectangles; a whole draw list.
#include <gtest/gtest.h>

#include "engine/desktop/Font.h"
#include "engine/desktop/TextLayout.h"
#include "engine/desktop/UiGeometry.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiPass.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/BatchBounds.h"
#include "tests/engine/ui/UiBuilder.h"

using namespace engine;
using desktoptest::boundsOf;
using desktoptest::uvBoundsOf;

namespace {

// These tests check the triangles made from images, GUI commands and the draw list of a live UI.
// The image tests wrap a graphic in a DrawItem, append it to an empty SpriteBatch and compare
// position bounds, UV bounds, colours and runs. The item holds a bare pointer to the graphic, so
// the graphic must outlive it. A plain rectangle takes two triangles, six vertices, so the tests
// that mix things in one batch read the first from index 0 and what follows from index 6.
DrawItem itemFor(const Graphic& g, UiRect rect, Color color = Color::white(), float rotation = 0) {
    DrawItem item;
    item.graphic = &g;
    item.rect = rect;
    item.color = color;
    item.rotation = rotation;
    return item;
}

TEST(UiGeometryTest, APlainImageCoversItsRectInItsColour) {
    Image image;
    SpriteBatch batch;
    const UiRect rect{{10, 20}, {110, 70}};
    UiGeometry::appendImage(batch, itemFor(image, rect, Color::green()), image);
    ASSERT_EQ(batch.triangleCount(), 2u);
    EXPECT_EQ(boundsOf(batch), rect);
    for (const Vertex2D& v : batch.vertices())
        EXPECT_EQ(v.color, Color::green());
    ASSERT_EQ(batch.runs().size(), 1u);
    // An image without a sprite still makes a run, with a null texture.
    EXPECT_EQ(batch.runs()[0].texture, nullptr);

    SpriteBatch hidden;
    // The image itself is unchanged; the zero alpha comes from the item's colour, and that is
    // enough to append nothing.
    UiGeometry::appendImage(hidden, itemFor(image, rect, Color::green().withAlpha(0)), image);
    EXPECT_TRUE(hidden.empty()) << "a clear image costs no drawing";
}

TEST(UiGeometryTest, AFilledGaugeShowsTheMatchingPartOfItsSprite) {
    auto texture = TextureFactory::solid(64, 16, Color::white());
    Image bar(
        ImageDesc{.sprite = Sprite::create(texture),
                  .type = ImageType::Filled,
                  .fill = FillSettings{.method = FillMethod::Horizontal, .origin = 0, .amount = 0.25f}});
    SpriteBatch batch;
    UiGeometry::appendImage(batch, itemFor(bar, {{0, 0}, {400, 40}}), bar);
    // A quarter of the 400 wide rect, filled from the left edge, ends at x = 100.
    EXPECT_EQ(boundsOf(batch), (UiRect{{0, 0}, {100, 40}}));
    EXPECT_EQ(uvBoundsOf(batch), (UiRect{{0, 0}, {0.25f, 1}})) << "cut, not squeezed";
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].texture, texture);

    // A fill of zero must add no vertices at all, not a rectangle of zero width.
    bar.setFillAmount(0);
    SpriteBatch empty;
    UiGeometry::appendImage(empty, itemFor(bar, {{0, 0}, {400, 40}}), bar);
    EXPECT_TRUE(empty.empty());
}

TEST(UiGeometryTest, ASpriteShowsOnlyItsPartOfTheTexture) {
    auto atlas = std::make_shared<Texture>(100, 50);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = atlas;
    // The sprite's rect is x, y, width and height in texture pixels, counted from the bottom left.
    sprite->rect = {50, 0, 50, 25}; // the right half of the bottom half
    Image icon(ImageDesc{.sprite = sprite});
    SpriteBatch batch;
    UiGeometry::appendImage(batch, itemFor(icon, {{0, 0}, {32, 32}}), icon);
    // Pixels divided by the 100 by 50 texture: x runs from 50/100 to 100/100 and y from 0 to
    // 25/50.
    EXPECT_EQ(uvBoundsOf(batch), (UiRect{{0.5f, 0}, {1, 0.5f}}));
}

TEST(UiGeometryTest, KeepingTheAspectAndTurningAboutThePivot) {
    Image wide(
        ImageDesc{.sprite = Sprite::create(std::make_shared<Texture>(100, 50)), .preserveAspect = true});
    SpriteBatch kept;
    UiGeometry::appendImage(kept, itemFor(wide, {{0, 0}, {100, 100}}), wide);
    // A 2:1 picture in a 100 by 100 square keeps the full width and gets a height of 50. The 50
    // left over is shared above and below, giving y from 25 to 75.
    EXPECT_EQ(boundsOf(kept), (UiRect{{0, 25}, {100, 75}}));

    Image plain;
    SpriteBatch turned;
    UiGeometry::appendImage(turned, itemFor(plain, {{0, 0}, {100, 50}}, Color::white(), 90), plain);
    // The turn is about the centre (50, 25). The half sizes 50 and 25 change places, so x covers
    // 50 ± 25 and y covers 25 ± 50.
    const UiRect b = boundsOf(turned);
    EXPECT_NEAR(b.min.x, 25, 1e-3f);
    EXPECT_NEAR(b.max.x, 75, 1e-3f);
    EXPECT_NEAR(b.min.y, -25, 1e-3f);
    EXPECT_NEAR(b.max.y, 75, 1e-3f);
}

TEST(UiGeometryTest, GuiRectanglesAreFlippedFromTheTopLeft) {
    auto picture = TextureFactory::solid(4, 4, Color::red());
    std::vector<GuiCommand> commands{
        {GuiCommand::Kind::Texture, Rect{10, 20, 30, 40}, picture, {}, Color::white()},
        {GuiCommand::Kind::Texture, Rect{0, 0, 5, 5}, nullptr, {}, Color::white()},
        {GuiCommand::Kind::Label, Rect{0, 0, 300, 50}, nullptr, "FPS 60", Color::yellow()},
    };
    SpriteBatch batch;
    // The 100 is the screen height used for the flip. The picture's top at 20 becomes y = 80, and
    // its height of 40 puts the bottom at 40.
    UiGeometry::appendGuiCommands(batch, commands, 100);
    ASSERT_GE(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[0].texture, picture);
    EXPECT_EQ(boundsOf(batch, 0, 6), (UiRect{{10, 40}, {40, 80}}));
    EXPECT_EQ(batch.vertices()[0].color, Color::white());
    // The label starts at its rect's top-left corner: the top of the screen here.
    const UiRect label = boundsOf(batch, 6);
    // The tolerance of 2 leaves room for the space a glyph keeps around itself.
    EXPECT_NEAR(label.max.y, 100, 2);
    EXPECT_NEAR(label.min.x, 0, 2);
    EXPECT_EQ(batch.vertices().back().color, Color::yellow());
}

TEST(UiGeometryTest, TheDrawListOfALiveUiBecomesImagesAndTextsInOrder) {
    testsupport::TestHost host;
    uitest::UiBuilder ui{host};
    Object& canvas = ui.canvas("Canvas", 0, {800, 600});
    ui.panel("Back", canvas, uitest::at({100, 100}, {200, 80}), Color::blue());
    Object& caption = ui.element("Caption", canvas, uitest::at({100, 100}, {200, 80}));
    caption.addComponent<Text>(TextDesc{
        .text = "PLAN", .color = Color::black(), .fontSize = 20, .alignment = TextAnchor::MiddleCenter});
    // The draw list is read after a frame has run over the new canvas, panel and caption.
    host.advanceFrames(1);

    SpriteBatch batch;
    UiGeometry::appendDrawList(batch, host.service<UiService>().drawList());
    // The panel alone is two triangles, so more than two proves that the caption drew something
    // and that index 6 exists.
    ASSERT_GT(batch.triangleCount(), 2u);
    EXPECT_EQ(boundsOf(batch, 0, 6), (UiRect{{100, 100}, {300, 180}}));
    EXPECT_EQ(batch.vertices()[0].color, Color::blue());
    const UiRect text = boundsOf(batch, 6);
    EXPECT_EQ(batch.vertices().back().color, Color::black());
    // The caption's rect runs from (100, 100) to (300, 180), so its centre is (200, 140).
    EXPECT_NEAR(text.center().x, 200, 3);
    EXPECT_NEAR(text.center().y, 140, 3);
    EXPECT_NEAR(text.height(), Font::shared().capHeight(20), 2) << "20 canvas units of font at one pixel each";
}

} // namespace
