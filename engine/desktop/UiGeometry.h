// Turns what the UI and the GUI pass hold into triangles: images (whole, filled part-way or
// keeping their aspect, sprite-textured, turned about their pivot) and texts from the UI's draw
// list, then the GUI pass's textures and labels over them.
#pragma once

#include <vector>

#include "engine/desktop/SpriteBatch.h"
#include "engine/render/GuiCommand.h"
#include "engine/ui/DrawItem.h"

namespace engine {

class Image;
struct Sprite;
class Text;

class UiGeometry {
public:
    // The GUI pass's labels, in screen pixels.
    static constexpr float guiFontSize = 16;

    // Every graphic of a draw list, in its order (later ones on top).
    static void appendDrawList(SpriteBatch& batch, const std::vector<DrawItem>& items);
    static void appendImage(SpriteBatch& batch, const DrawItem& item, const Image& image);
    // Nine pieces: corners at their own size, edges stretched along, the middle both ways.
    static void appendSliced(SpriteBatch& batch, const DrawItem& item, const Sprite& sprite);
    static void appendText(SpriteBatch& batch, const DrawItem& item, const Text& text);
    // GUI rectangles have their origin top-left, so they are flipped on a screen this high.
    static void appendGuiCommands(SpriteBatch& batch, const std::vector<GuiCommand>& commands,
                                  float screenHeight);
};

} // namespace engine
