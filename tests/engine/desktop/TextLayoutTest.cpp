// Text in the game's font: which characters reach it, how lines wrap, where the glyphs land for
// every alignment, sizes, the shadow under light text, and a glyph atlas that does not grow
// while a size animates.
#include <gtest/gtest.h>

#include <string>

#include "engine/desktop/Font.h"
#include "engine/desktop/TextLayout.h"
#include "tests/engine/desktop/BatchBounds.h"

using namespace engine;
using desktoptest::boundsOf;

namespace {

// These tests follow text from its bytes to its triangles: decoding to code points, wrapping by
// measured width, anchoring, the shadow and the glyph pages. Most append text to a fresh
// SpriteBatch and read back vertex bounds, colours and texture runs, with y growing upwards. SetUp
// skips a test when no font is loaded, because the expected numbers come from real glyph metrics.
// The Font is shared, so pages filled by one test can still be there in the next, and the page
// check compares against a count taken inside its own test.
struct TextLayoutTest : ::testing::Test {
    void SetUp() override {
        if (!Font::shared().loaded()) GTEST_SKIP() << "no font installed";
    }
    Font& font = Font::shared();
};

TEST_F(TextLayoutTest, TheGameFontIsTheRoundOneWhenItIsInstalled) {
    EXPECT_NE(font.mainFaceFile().find("ComicNeue"), std::string::npos) << font.mainFaceFile();
    EXPECT_TRUE(font.hasGlyph(U'\u00e9')) << "accents come from a face";
    // Capitals must take 55 to 85 percent of the pixel size, a range for plausible metrics and not
    // one face's exact value.
    EXPECT_GT(font.capHeight(100), 55);
    EXPECT_LT(font.capHeight(100), 85);
    EXPECT_GT(font.lineHeight(100), font.capHeight(100));
}

TEST_F(TextLayoutTest, ControlCharactersAndBrokenSequencesBecomeQuestionMarks) {
    EXPECT_EQ(TextLayout::codePoints("Plain, 100%!"), U"Plain, 100%!");
    // The two bytes C3 A9 join into one character, the tab turns into a space, the carriage return
    // is dropped and the newline stays for the wrapping.
    EXPECT_EQ(TextLayout::codePoints("H\xC3\xA9llo\tworld\r\n"), U"H\u00e9llo world\n");
    EXPECT_EQ(TextLayout::codePoints("It\xE2\x80\x99s"), U"It\u2019s");
    // Each broken byte one '?', and what follows is untouched.
    EXPECT_EQ(TextLayout::codePoints("\xFF\x80"
                                     "abc"),
              U"??abc");
    // E2 opens a three-byte character, but the text ends after two bytes. Both bytes count as
    // broken, so there are two question marks, not one for the whole sequence.
    EXPECT_EQ(TextLayout::codePoints("x\xE2\x80"), U"x??");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \x7F escape.
    EXPECT_EQ(TextLayout::codePoints(std::string("a\x01\x7F"
                                                 "b")),
              U"a??b");
}

TEST_F(TextLayoutTest, AnyBytesAtAllDrawAndWhatTheFontLacksShowsAsAQuestionMark) {
    std::string every;
    // Counting upwards never puts a lead byte before a continuation byte, so every byte from 0x80
    // on is a broken sequence by itself.
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    every += "\xF0\x9F\x9A\x97"; // a character no face of ours has
    SpriteBatch batch;
    TextLayout::append(batch, every, TextPlacement{.rect = {{0, 0}, {4000, 400}}, .pixelSize = 12});
    EXPECT_GT(batch.triangleCount(), 100u);
    for (const Vertex2D& v : batch.vertices()) {
        EXPECT_GE(v.position.x, 0);
        // The rect's top is y = 400, and accents get 0.3 of the 12 pixel size on top of that, so
        // the limit is 403.6.
        EXPECT_LE(v.position.y, 400 + 12 * 0.3f) << "accents may rise above the capitals, no more";
    }
    EXPECT_FLOAT_EQ(TextLayout::width("\xF0\x9F\x9A\x97", 30), TextLayout::width("?", 30));
}

TEST_F(TextLayoutTest, LinesWrapAtSpacesToFitTheWidth) {
    const float px = 20;
    // The limit is the exact width of the first two words, so a line that just fits must not be
    // broken.
    const float width = TextLayout::width("one two", px);
    EXPECT_EQ(TextLayout::wrap("one two three", width, px), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(TextLayout::wrap("one two three", 1e6f, px), (std::vector<std::string>{"one two three"}));
    // An empty line between two newlines is kept as an empty string.
    EXPECT_EQ(TextLayout::wrap("a\n\nb", 1e6f, px), (std::vector<std::string>{"a", "", "b"}));
    // A word wider than the limit gets a line to itself and is not cut.
    EXPECT_EQ(TextLayout::wrap("a enormousword b", 5, px), (std::vector<std::string>{"a", "enormousword", "b"}));
    // Empty text still gives one line, so a caller can count on at least one.
    EXPECT_EQ(TextLayout::wrap("", 10, px), (std::vector<std::string>{""}));

    const std::string body = "The game is free because it shows ads. May we pick ads that fit you?";
    const float limit = 200;
    const auto lines = TextLayout::wrap(body, limit, px);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(TextLayout::width(line, px), limit) << line;
        // The space at each break is dropped by wrap. Putting one back per break restores the
        // body, which has single spaces and no newlines.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, body) << "wrapping drops no word";
    EXPECT_NEAR(TextLayout::width(body, 40), 2 * TextLayout::width(body, 20), 0.03f * TextLayout::width(body, 40))
        << "twice the size, twice as wide";
}

// One alignment with its place on each axis. The column and row index the arrays of glyph and rect
// edges in the test below, so their numbering must match the order of those arrays.
struct AnchorCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

TEST_F(TextLayoutTest, EveryAlignmentPlacesTheGlyphsInsideTheRect) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    const UiRect rect{{100, 100}, {500, 300}};
    const float px = 30;
    const float slack = 0.12f * px; // side bearings and rounding
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        SpriteBatch batch;
        // These letters have flat tops and nothing below the baseline, so the height of their
        // bounds can be compared with the cap height.
        TextLayout::append(batch, "HIH",
                           TextPlacement{.rect = rect, .alignment = c.anchor, .pixelSize = px, .color = Color::red()});
        ASSERT_FALSE(batch.empty());
        const UiRect b = boundsOf(batch);
        EXPECT_NEAR(b.height(), font.capHeight(px), 1.5f);
        const float glyphX[] = {b.min.x, b.center().x, b.max.x};
        const float rectX[] = {rect.min.x, rect.center().x, rect.max.x};
        // With y growing upwards the upper row compares the largest y, so both y arrays run from
        // max to min.
        const float glyphY[] = {b.max.y, b.center().y, b.min.y};
        const float rectY[] = {rect.max.y, rect.center().y, rect.min.y};
        EXPECT_NEAR(glyphX[c.column], rectX[c.column], slack);
        EXPECT_NEAR(glyphY[c.row], rectY[c.row], 1.5f);
        // A failed ASSERT leaves the whole test, so one wrong vertex does not repeat itself for
        // the remaining ones.
        for (const Vertex2D& v : batch.vertices())
            ASSERT_EQ(v.color, Color::red()) << "dark text: no shadow";
        ASSERT_EQ(batch.runs().size(), 1u);
        EXPECT_EQ(batch.runs()[0].texture, font.pages()[0]) << "glyphs come from the atlas";
    }
}

TEST_F(TextLayoutTest, LightTextGetsASoftShadowUnderneathDrawnFirst) {
    EXPECT_EQ(TextLayout::shadowFor(Color{0.15f, 0.18f, 0.30f, 1}).a, 0) << "ink needs none";
    const Color shadow = TextLayout::shadowFor(Color::white());
    ASSERT_GT(shadow.a, 0);
    SpriteBatch batch;
    TextLayout::append(batch, "Play",
                       TextPlacement{.rect = {{0, 0}, {300, 100}}, .pixelSize = 40, .color = Color::white(), .shadow = shadow});
    // The shadow repeats the text's glyphs with the same number of vertices, so the first half of
    // the batch is shadow and the second half is text.
    const std::size_t half = batch.vertices().size() / 2;
    ASSERT_GT(half, 0u);
    EXPECT_EQ(batch.vertices().front().color, shadow);
    EXPECT_EQ(batch.vertices().back().color, Color::white());
    const UiRect under = boundsOf(batch, 0, half), text = boundsOf(batch, half);
    EXPECT_GT(under.center().x, text.center().x);
    EXPECT_LT(under.center().y, text.center().y) << "below and to the right";
}

TEST_F(TextLayoutTest, WrappedLinesStackDownwardsAndAnAnimatedSizeKeepsTheAtlasSmall) {
    SpriteBatch one, two;
    const float px = 24;
    // Half as wide again as "HH" holds one word but not two with a space between, which forces
    // exactly one break in "HH HH".
    const UiRect narrow{{0, 0}, {TextLayout::width("HH", px) * 1.5f, 1000}};
    TextLayout::append(one, "HH", TextPlacement{.rect = narrow, .pixelSize = px});
    TextLayout::append(two, "HH HH", TextPlacement{.rect = narrow, .pixelSize = px});
    const UiRect a = boundsOf(one), b = boundsOf(two);
    EXPECT_FLOAT_EQ(b.max.y, a.max.y) << "the first line stays at the top";
    EXPECT_NEAR(a.min.y - b.min.y, font.lineHeight(px), 1e-3f) << "the second line sits one line lower";

    // A pressed button's caption shrinking and growing by a pixel at a time.
    const std::size_t pages = font.pages().size();
    // Some 160 sizes, 0.05 apart, pass through the shared font. If each size stored its own glyphs
    // the pages would pile up; one new page is allowed.
    for (float size = 40; size < 48; size += 0.05f) {
        SpriteBatch batch;
        TextLayout::append(batch, "Play Rate us Privacy", TextPlacement{.rect = {{0, 0}, {2000, 200}}, .pixelSize = size});
    }
    EXPECT_LE(font.pages().size(), pages + 1);
}

TEST_F(TextLayoutTest, TurnedTextTurnsAboutThePivot) {
    SpriteBatch flat, turned;
    const UiRect rect{{0, 0}, {400, 40}};
    const TextPlacement base{.rect = rect, .alignment = TextAnchor::MiddleCenter, .pixelSize = 24};
    TextPlacement quarter = base;
    quarter.rotation = 90;
    TextLayout::append(flat, "WIDE TEXT", base);
    TextLayout::append(turned, "WIDE TEXT", quarter);
    const UiRect a = boundsOf(flat), b = boundsOf(turned);
    EXPECT_NEAR(b.width(), a.height(), 1e-2f);
    EXPECT_NEAR(b.height(), a.width(), 1e-2f);
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x), and here the pivot is the
    // rect's centre. Text sitting 1 above the centre therefore ends up 1 to the left of it.
    EXPECT_NEAR(b.center().x, rect.center().x + -(a.center().y - rect.center().y), 1e-2f);
}

} // namespace
