/*
 * Breaks UTF-8 text into lines that fit a rectangle and adds their glyphs to a SpriteBatch as
 * textured quads. append() cleans the text, wraps it, walks each line with a pen position, then
 * shifts, shadows and turns the collected quads. wrap() measures through advanceOf(), which steps
 * the pen just as append() does; the two must change together, or lines will break at the wrong
 * width. Screen y grows upward throughout.
 */
#include "engine/desktop/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/desktop/Font.h"
#include "engine/desktop/Rotation2D.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`; returns its code point (or -1 when malformed) and moves `i` past it.
std::int32_t decode(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // Length 0 marks a byte that cannot start a sequence here: a stray continuation byte (0x80 to
    // 0xBF) or anything from 0xF8 up.
    const int length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return -1;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For "é"
    // (C3 A9), 0xC3 gives 3, and 3 << 6 | 0x29 = 233, which is U+00E9.
    std::int32_t cp = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 41 comes out as "?" and then "A".
            ++i;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

float advanceOf(const std::u32string& line, float pixelSize, Font& font) {
    float x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const PlacedGlyph g = font.glyph(line[i], pixelSize);
        x += g.glyph->advance * g.scale;
        // Kerning belongs to a pair of neighbours, so none follows the last glyph.
        if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1], pixelSize);
    }
    return x;
}

} // namespace

Color TextLayout::shadowFor(const Color& text) {
    const float luminance = 0.2126f * text.r + 0.7152f * text.g + 0.0722f * text.b;
    // Only bright text gets a shadow: white has luminance 1 and pure green 0.7152, while pure red
    // at 0.2126 gets none. The shadow's alpha follows the text's, so both fade together.
    if (luminance < 0.6f) return Color::clear();
    return Color{0.08f, 0.10f, 0.22f, 0.55f * text.a};
}

std::u32string TextLayout::codePoints(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one code point, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (c == '\n' || (c >= 32 && c < 127))
                out += static_cast<char32_t>(c);
            else if (c == '\t')
                out += U' ';
            else if (c != '\r')
                out += U'?';
            continue;
        }
        const std::int32_t cp = decode(text, i);
        // The signed comparison catches both decode()'s -1 and the control codes U+0080 to U+009F;
        // casting first would turn -1 into a huge code point.
        out += cp < 0xA0 ? U'?' : static_cast<char32_t>(cp);
    }
    return out;
}

// Expects a single line: a newline is measured as a glyph, not treated as a break.
float TextLayout::width(std::string_view line, float pixelSize, Font& font) {
    return advanceOf(codePoints(line), pixelSize, font);
}

float TextLayout::width(std::string_view line, float pixelSize) {
    return width(line, pixelSize, Font::shared());
}

std::vector<std::string> TextLayout::wrap(std::string_view text, float maxWidth, float pixelSize) {
    return wrap(text, maxWidth, pixelSize, Font::shared());
}

// Greedy wrapping: each word joins the current line if the whole still fits. If "aa bb" fits and
// "aa bb cc" does not, the result is "aa bb" and "cc". Newlines always break, so empty text gives
// one empty line and "a\n" gives "a" and an empty line.
std::vector<std::string> TextLayout::wrap(std::string_view text, float maxWidth, float pixelSize, Font& font) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string current;
        bool any = false;
        std::size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = wordEnd + 1;
            // Empty words come from leading, trailing or repeated spaces, which therefore vanish
            // from the result.
            if (word.empty()) continue;
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // A word wider than maxWidth is not split: with current empty it is accepted as it is
            // and overruns on a line of its own.
            if (!current.empty() && width(candidate, pixelSize, font) > maxWidth) {
                lines.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            any = true;
        }
        // A paragraph without words still yields a line, which keeps blank lines in the text.
        lines.push_back(any ? std::move(current) : std::string());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void TextLayout::append(SpriteBatch& batch, std::string_view text, const TextPlacement& p) {
    append(batch, text, p, Font::shared());
}

void TextLayout::append(SpriteBatch& batch, std::string_view text, const TextPlacement& p, Font& font) {
    if (text.empty() || p.pixelSize <= 0 || !font.loaded()) return;
    const float px = p.pixelSize;
    std::string clean;
    // Tabs have to become spaces before wrap(), which breaks at spaces only.
    for (char c : text)
        if (c != '\r') clean += c == '\t' ? ' ' : c;
    const std::vector<std::string> lines = wrap(clean, p.rect.width(), px, font);
    // Relies on the alignment values running left to right, then top to bottom: 5 gives column 2
    // and row 1, middle right.
    const int anchor = static_cast<int>(p.alignment);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    const float lineHeight = font.lineHeight(px), cap = font.capHeight(px);
    // Capitals of the first line down to the baseline of the last: what the eye centres on.
    const float blockHeight = (static_cast<float>(lines.size()) - 1) * lineHeight + cap;
    // This is the top of the first line's capitals. With two lines, line height 24 and capitals
    // 14, the block is 38 high; centred on y = 100 it starts at 119, with baselines at 105 and 81.
    const float top = row == 0 ? p.rect.max.y : row == 1 ? p.rect.center().y + blockHeight * 0.5f : p.rect.min.y + blockHeight;
    // The pivot is a fraction of the rect, so (0.5, 0.5) turns about its centre.
    const Rotation2D turn(p.rect.min + p.pivot * p.rect.size(), p.rotation);
    const bool turned = p.rotation != 0;
    const bool shadowed = p.shadow.a > 0;
    // Right and down, growing with the text: at 20 pixels it is 1.1 across and 1.5 down.
    const Vec2 shadowOffset{px * 0.03f + 0.5f, -(px * 0.05f + 0.5f)};

    struct Quad {
        Vec2 min, max, uvMin, uvMax;
        int page;
    };
    // Quads wait here because a line's shift is known only after its last glyph, and the shadow
    // pass needs them a second time.
    std::vector<Quad> quads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string line = codePoints(lines[i]);
        // Blank lines draw nothing but keep their row, since the baseline is computed from i.
        if (line.empty()) continue;
        quads.clear();
        const float baseline = top - cap - static_cast<float>(i) * lineHeight;
        float x = 0, inkLeft = 1e30f, inkRight = -1e30f;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const PlacedGlyph g = font.glyph(line[k], px);
            // A glyph with a negative page has no picture; it only moves the pen.
            if (g.glyph->page >= 0) {
                const Vec2 min{x + g.glyph->offset.x * g.scale, baseline + g.glyph->offset.y * g.scale};
                const Vec2 max = min + g.glyph->size * g.scale;
                quads.push_back({min, max, g.glyph->uvMin, g.glyph->uvMax, g.glyph->page});
                inkLeft = std::min(inkLeft, min.x);
                inkRight = std::max(inkRight, max.x);
            }
            x += g.glyph->advance * g.scale;
            if (k + 1 < line.size()) x += font.kerning(line[k], line[k + 1], px);
        }
        // Without a quad the ink limits still hold their starting values and would give a
        // meaningless shift.
        if (quads.empty()) continue;
        // Centred and right-aligned lines go by their ink, so a lone "I" sits in the middle.
        const float shift = column == 0 ? p.rect.min.x
                            : column == 1 ? p.rect.center().x - (inkLeft + inkRight) * 0.5f
                                          : p.rect.max.x - inkRight;
        // The line's shadows all go in before its letters, so no shadow covers a neighbouring
        // letter of that line.
        for (int pass = shadowed ? 0 : 1; pass < 2; ++pass) {
            const Color color = pass == 0 ? p.shadow : p.color;
            const Vec2 nudge = pass == 0 ? shadowOffset : Vec2{0, 0};
            for (const Quad& q : quads) {
                const Vec2 lo = q.min + Vec2{shift, 0} + nudge, hi = q.max + Vec2{shift, 0} + nudge;
                const TexturePtr& page = font.pages()[static_cast<std::size_t>(q.page)];
                if (!turned) {
                    batch.addRect(lo, hi, color, page, q.uvMin, q.uvMax);
                    continue;
                }
                // A turned quad is no longer axis-aligned, so addRect() cannot make it. The
                // corners are turned after shift and nudge, so the shadow's offset turns with the
                // text.
                const Vertex2D a{turn.apply(lo), q.uvMin, color};
                const Vertex2D b{turn.apply({hi.x, lo.y}), {q.uvMax.x, q.uvMin.y}, color};
                const Vertex2D c{turn.apply(hi), q.uvMax, color};
                const Vertex2D d{turn.apply({lo.x, hi.y}), {q.uvMin.x, q.uvMax.y}, color};
                batch.addTriangle(a, b, c, page);
                batch.addTriangle(a, c, d, page);
            }
        }
    }
}

} // namespace engine
