// Base of what a canvas draws (images and texts): a colour and whether the graphic catches
// pointers. A graphic that catches pointers hides whatever lies beneath it from them, even
// when it is clear, unless a canvas group above it lets pointers through.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class GraphicKind { Image, Text };

class Graphic : public UiComponent {
public:
    UiPart uiPart() const final { return UiPart::Graphic; }
    virtual GraphicKind kind() const = 0;

    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on);

    // On screen; empty when the graphic is under no canvas.
    UiRect screenRect() const;

protected:
    Graphic(const Color& color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) {}

private:
    Color color_;
    bool raycastTarget_;
};

} // namespace engine
