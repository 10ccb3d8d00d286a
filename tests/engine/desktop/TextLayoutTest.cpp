// Text in the built-in stroke font: what it can print, how it wraps, and where the glyphs land
// for every alignment.
#include <gtest/gtest.h>

#include <string>

#include "engine/desktop/TextLayout.h"
#include "tests/engine/desktop/BatchBounds.h"

using namespace engine;
using desktoptest::boundsOf;

namespace {

TEST(TextLayoutTest, OnlyPrintableAsciiReachesTheFont) {
    EXPECT_EQ(TextLayout::printable("Plain text, 100%!"), "Plain text, 100%!");
    EXPECT_EQ(TextLayout::printable("H\xC3\xA9llo\tworld\r\n"), "H?llo world\n");
    // Typographic marks read as their plain look-alikes.
    EXPECT_EQ(TextLayout::printable("It\xE2\x80\x99s \xE2\x80\x9C"
                                    "fine\xE2\x80\x9D \xE2\x80\x93 ok\xE2\x80\xA6"),
              "It's \"fine\" - ok...");
    // One '?' per character, whatever its length; broken sequences lose nothing else.
    EXPECT_EQ(TextLayout::printable("\xF0\x9F\x9A\x97!"), "?!");
    EXPECT_EQ(TextLayout::printable("\xFF\x80"
                                    "abc"),
              "??abc");
    EXPECT_EQ(TextLayout::printable("x\xE2\x80"), "x??");
    EXPECT_EQ(TextLayout::printable(std::string("a\x01\x7F"
                                                "b")),
              "a??b");
}

TEST(TextLayoutTest, AnyBytesAtAllDrawWithoutReadingOutsideTheFont) {
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    SpriteBatch batch;
    TextLayout::append(batch, every, TextPlacement{.rect = {{0, 0}, {4000, 400}}, .pixelsPerUnit = 1});
    EXPECT_GT(batch.triangleCount(), 100u);
    for (const Vertex2D& v : batch.vertices()) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_LE(v.position.y, 400);
    }
}

TEST(TextLayoutTest, LinesWrapAtSpacesToFitTheWidth) {
    const float width = TextLayout::width("one two");
    EXPECT_EQ(TextLayout::wrap("one two three", width), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(TextLayout::wrap("one two three", 1e6f), (std::vector<std::string>{"one two three"}));
    // Newlines always break, and an empty line stays a line.
    EXPECT_EQ(TextLayout::wrap("a\n\nb", 1e6f), (std::vector<std::string>{"a", "", "b"}));
    // A word wider than the line keeps to itself, whole.
    EXPECT_EQ(TextLayout::wrap("a enormousword b", 5), (std::vector<std::string>{"a", "enormousword", "b"}));
    EXPECT_EQ(TextLayout::wrap("", 10), (std::vector<std::string>{""}));

    const std::string body = "The game is free because it shows ads. May we pick ads that fit you?";
    const float limit = 150;
    const auto lines = TextLayout::wrap(body, limit);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(TextLayout::width(line), limit) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, body) << "wrapping drops no word";
    EXPECT_FLOAT_EQ(TextLayout::width("ab"), TextLayout::width("a") + TextLayout::width("b"));
}

struct AnchorCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

TEST(TextLayoutTest, EveryAlignmentPlacesTheGlyphsInsideTheRect) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    const UiRect rect{{100, 100}, {500, 300}};
    const float ppu = 2;
    const float slack = 2 * ppu; // the font's one-unit gap after each glyph, and rounding
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        SpriteBatch batch;
        TextLayout::append(
            batch, "HIH",
            TextPlacement{.rect = rect, .alignment = c.anchor, .pixelsPerUnit = ppu, .color = Color::red()});
        ASSERT_FALSE(batch.empty());
        const UiRect b = boundsOf(batch);
        EXPECT_NEAR(b.height(), TextLayout::capUnits * ppu, slack) << "capitals are 7 units high";
        // The edge (or centre) the alignment names, of the glyphs and of the rect.
        const float glyphX[] = {b.min.x, b.center().x, b.max.x};
        const float rectX[] = {rect.min.x, rect.center().x, rect.max.x};
        const float glyphY[] = {b.max.y, b.center().y, b.min.y};
        const float rectY[] = {rect.max.y, rect.center().y, rect.min.y};
        EXPECT_NEAR(glyphX[c.column], rectX[c.column], slack);
        EXPECT_NEAR(glyphY[c.row], rectY[c.row], slack);
        for (const Vertex2D& v : batch.vertices())
            ASSERT_EQ(v.color, Color::red());
        ASSERT_EQ(batch.runs().size(), 1u);
        EXPECT_EQ(batch.runs()[0].texture, nullptr);
    }
}

TEST(TextLayoutTest, WrappedLinesStackDownwardsAndScaleWithTheFontSize) {
    SpriteBatch one, two;
    const UiRect narrow{{0, 0}, {TextLayout::width("HH") * 3, 1000}};
    TextLayout::append(one, "HH", TextPlacement{.rect = narrow, .pixelsPerUnit = 3});
    TextLayout::append(two, "HH HH", TextPlacement{.rect = narrow, .pixelsPerUnit = 3});
    const UiRect a = boundsOf(one), b = boundsOf(two);
    EXPECT_FLOAT_EQ(b.max.y, a.max.y) << "the first line stays at the top";
    EXPECT_NEAR(a.min.y - b.min.y, TextLayout::lineUnits * 3, 1e-3f) << "the second line sits one line lower";
    EXPECT_FLOAT_EQ(b.max.x, a.max.x);

    EXPECT_FLOAT_EQ(TextLayout::pixelsPerUnit(96, 0.5f), 4.8f);
}

TEST(TextLayoutTest, TurnedTextTurnsAboutThePivot) {
    SpriteBatch flat, turned;
    const UiRect rect{{0, 0}, {200, 20}};
    const TextPlacement base{.rect = rect, .alignment = TextAnchor::MiddleCenter, .pixelsPerUnit = 2};
    TextPlacement quarter = base;
    quarter.rotation = 90;
    TextLayout::append(flat, "WIDE TEXT", base);
    TextLayout::append(turned, "WIDE TEXT", quarter);
    const UiRect a = boundsOf(flat), b = boundsOf(turned);
    EXPECT_NEAR(b.width(), a.height(), 1e-3f);
    EXPECT_NEAR(b.height(), a.width(), 1e-3f);
    EXPECT_NEAR(b.center().x, rect.center().x + -(a.center().y - rect.center().y), 1e-3f);
}

} // namespace
