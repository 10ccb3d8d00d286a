// One graphic as the screen shows it this frame: an entry of the UI's draw list, which lists
// canvases by sort order and, within each, graphics in hierarchy order (later draws on top).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;

struct DrawItem {
    // An Image or a Text (see Graphic::kind); valid until the UI next changes.
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    // Screen pixels, origin bottom-left.
    UiRect rect;
    Vec2 pivot{0.5f, 0.5f};
    // Degrees counter-clockwise about the pivot.
    float rotation = 0;
    // The graphic's colour times its button's state tint, with the alpha of its canvas groups.
    Color color;
    // Screen pixels per canvas unit (font sizes are in canvas units).
    float scale = 1;
};

} // namespace engine
