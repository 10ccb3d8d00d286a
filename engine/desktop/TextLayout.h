// Text in the built-in stroke font (stb_easy_font: ASCII glyphs built from small quads, so no
// font files ship with the game): wrapping to a width, alignment in a rect, and the glyph quads
// themselves, appended to a sprite batch. Glyphs are measured in font units: a line is 12 units
// high, capitals 7, and the font size (one em) is 10 units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/desktop/SpriteBatch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct TextPlacement {
    // Screen pixels, origin bottom-left.
    UiRect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Screen pixels per font unit.
    float pixelsPerUnit = 1;
    Color color = Color::white();
    // Counter-clockwise degrees about `pivot` (a fraction of the rect).
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
};

class TextLayout {
public:
    static constexpr float lineUnits = 12;
    static constexpr float capUnits = 7;
    static constexpr float unitsPerEm = 10;

    // Screen pixels per font unit for a font size in canvas units at `canvasScale` pixels each.
    static float pixelsPerUnit(float fontSize, float canvasScale) {
        return fontSize * canvasScale / unitsPerEm;
    }
    // The font knows printable ASCII only: common typographic marks become their ASCII look-alikes,
    // tabs spaces, and any other character (of any UTF-8 length) one '?'. Newlines stay.
    static std::string printable(std::string_view text);
    // Width in font units of one line of printable text.
    static float width(std::string_view line);
    // The lines of printable text: split at newlines, then wrapped at spaces so each fits
    // `maxWidth` units. A word wider than that alone stays whole on its own line.
    static std::vector<std::string> wrap(std::string_view text, float maxWidth);
    // The glyph quads of `text` (any UTF-8) placed in the rect.
    static void append(SpriteBatch& batch, std::string_view text, const TextPlacement& placement);
};

} // namespace engine
