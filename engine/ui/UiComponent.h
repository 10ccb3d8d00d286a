// Base of the engine's UI components (rects, canvases, groups, graphics, buttons): tells the UI
// service when something that places, shows or hides an element changed, so the cached layout
// is rebuilt before the next hit test or draw list.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class UiPart { RectTransform, Canvas, CanvasGroup, Graphic, Button };

class UiComponent : public Component {
public:
    virtual UiPart uiPart() const = 0;

protected:
    // Both fire after the component's effective state changed; they only mark the layout stale.
    void onEnable() override { layoutChanged(); }
    void onDisable() override { layoutChanged(); }
    void layoutChanged() const;
};

} // namespace engine
