#include "engine/desktop/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include <stb_easy_font.h>

#include "engine/desktop/Rotation2D.h"

namespace engine {
namespace {

// The font's own output: 4 vertices of 16 bytes (x, y, z, rgba) per quad.
struct FontVertex {
    float x, y, z;
    unsigned char rgba[4];
};
static_assert(sizeof(FontVertex) == 16);
// Enough for the busiest glyph; the font truncates rather than overruns a short buffer anyway.
constexpr std::size_t bytesPerGlyph = 1024;

// Decodes one UTF-8 sequence at `i`; returns its code point (or -1 when malformed) and moves `i` past it.
std::int32_t decode(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return -1;
    }
    std::int32_t cp = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

const char* lookAlike(std::int32_t cp) {
    switch (cp) {
    case 0x00A0:
        return " ";
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
        return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
        return "\"";
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return "-";
    case 0x2026:
        return "...";
    default:
        return "?";
    }
}

} // namespace

std::string TextLayout::printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (c == '\n' || (c >= 32 && c < 127))
                out += static_cast<char>(c);
            else if (c == '\t')
                out += ' ';
            else if (c != '\r')
                out += '?';
            continue;
        }
        out += lookAlike(decode(text, i));
    }
    return out;
}

float TextLayout::width(std::string_view line) {
    std::string copy(line);
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

std::vector<std::string> TextLayout::wrap(std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string current;
        bool any = false;
        std::size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = wordEnd + 1;
            if (word.empty()) continue;
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            if (!current.empty() && width(candidate) > maxWidth) {
                lines.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            any = true;
        }
        lines.push_back(any ? std::move(current) : std::string());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void TextLayout::append(SpriteBatch& batch, std::string_view text, const TextPlacement& p) {
    if (text.empty() || p.pixelsPerUnit <= 0) return;
    const float ppu = p.pixelsPerUnit;
    const std::vector<std::string> lines = wrap(printable(text), p.rect.width() / ppu);
    const int anchor = static_cast<int>(p.alignment);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    // Capitals of the first line down to the baseline of the last: what the eye centres on.
    const float blockHeight = (static_cast<float>(lines.size()) - 1) * lineUnits * ppu + capUnits * ppu;
    const float top = row == 0   ? p.rect.max.y
                      : row == 1 ? p.rect.center().y + blockHeight * 0.5f
                                 : p.rect.min.y + blockHeight;
    const Rotation2D turn(p.rect.min + p.pivot * p.rect.size(), p.rotation);
    const bool turned = p.rotation != 0;

    std::vector<FontVertex> quads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty()) continue;
        quads.resize((line.size() + 1) * bytesPerGlyph / sizeof(FontVertex));
        const int count = stb_easy_font_print(0, 0, line.data(), nullptr, quads.data(),
                                              static_cast<int>(quads.size() * sizeof(FontVertex)));
        if (count <= 0) continue;
        // Centred and right-aligned lines go by their ink, not by the gap the font leaves after
        // the last glyph, or a lone "I" would sit a unit off the middle of its button.
        float inkLeft = quads[0].x, inkRight = quads[0].x;
        for (int k = 0; k < count * 4; ++k) {
            inkLeft = std::min(inkLeft, quads[static_cast<std::size_t>(k)].x);
            inkRight = std::max(inkRight, quads[static_cast<std::size_t>(k)].x);
        }
        const float left = column == 0   ? p.rect.min.x
                           : column == 1 ? p.rect.center().x - (inkLeft + inkRight) * 0.5f * ppu
                                         : p.rect.max.x - inkRight * ppu;
        const float lineTop = top - static_cast<float>(i) * lineUnits * ppu;
        for (int q = 0; q < count; ++q) {
            Vertex2D v[4];
            for (int k = 0; k < 4; ++k) {
                const FontVertex& f = quads[static_cast<std::size_t>(q * 4 + k)];
                // The font's y grows downwards from the top of the line.
                Vec2 at{left + f.x * ppu, lineTop - f.y * ppu};
                if (turned) at = turn.apply(at);
                v[k] = {at, {0, 0}, p.color};
            }
            batch.addTriangle(v[0], v[1], v[2], nullptr);
            batch.addTriangle(v[0], v[2], v[3], nullptr);
        }
    }
}

} // namespace engine
