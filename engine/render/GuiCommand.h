// One thing drawn in the GUI pass: a texture or a text label in a screen rectangle.
// GUI rectangles are in pixels with the origin at the top-left corner, y growing down.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct GuiCommand {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect rect;
    TexturePtr texture; // Texture only
    std::string text;   // Label only
    // The GUI colour when the command was recorded; it tints textures and colours text.
    Color color = Color::white();
};

} // namespace engine
