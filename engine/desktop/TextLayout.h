// Text in the game's font (Font.h): wrapping to a width, alignment in a rect, and the glyph
// quads themselves, appended to a sprite batch textured with the font's atlas. Sizes are in
// screen pixels per em; light text gets a soft drop shadow so it reads on any background.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/desktop/SpriteBatch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Font;

struct TextPlacement {
    // Screen pixels, origin bottom-left.
    UiRect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Screen pixels per em.
    float pixelSize = 16;
    Color color = Color::white();
    // Counter-clockwise degrees about `pivot` (a fraction of the rect).
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};
    // Drawn first, a little below and right of the text; a clear colour draws none.
    Color shadow = Color::clear();
};

class TextLayout {
public:
    // Screen pixels per em for a font size in canvas units at `canvasScale` pixels each.
    static float pixelSize(float fontSize, float canvasScale) { return fontSize * canvasScale; }
    // The shadow that keeps a text of this colour readable: light text gets a soft dark one,
    // dark text none (it sits on light cards).
    static Color shadowFor(const Color& text);
    // The code points drawn for a UTF-8 text: tabs become spaces, carriage returns go, and
    // control characters and broken sequences (each byte) become '?'. Newlines stay.
    static std::u32string codePoints(std::string_view text);
    // Width in pixels of one line at a size.
    static float width(std::string_view line, float pixelSize, Font& font);
    static float width(std::string_view line, float pixelSize);
    // The lines of a text: split at newlines, then wrapped at spaces so each fits `maxWidth`
    // pixels. A word wider than that alone stays whole on its own line.
    static std::vector<std::string> wrap(std::string_view text, float maxWidth, float pixelSize);
    static std::vector<std::string> wrap(std::string_view text, float maxWidth, float pixelSize, Font& font);
    // The glyph quads of `text` (any UTF-8) placed in the rect.
    static void append(SpriteBatch& batch, std::string_view text, const TextPlacement& placement);
    static void append(SpriteBatch& batch, std::string_view text, const TextPlacement& placement, Font& font);
};

} // namespace engine
