// Immediate-mode drawing for behaviours' onGUI: a texture or a label in a screen rectangle
// (pixels, origin top-left, y down), recorded into the running host's GuiPass.
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Gui {
public:
    // Stretches the texture over the rectangle; a null texture draws nothing.
    static void drawTexture(const Rect& rect, const TexturePtr& texture);
    // Text in the host's default font, starting at the rectangle's top-left corner.
    static void label(const Rect& rect, std::string_view text);
    static Color color();
    static void setColor(const Color& c);
};

} // namespace engine
