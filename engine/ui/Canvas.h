// A screen-space canvas: the root of a UI tree drawn over the 3D view. It scales its reference
// resolution to the screen (from the Screen service) and orders itself among other canvases by
// its sort order (higher draws on top and gets pointers first). Switching the component off
// hides and disables its whole tree. A canvas below another canvas is part of that one's tree
// and draws in its order; only switching it off has an effect of its own.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiFrame.h"

namespace engine {

enum class CanvasScaleMode {
    // One canvas unit is `scaleFactor` screen pixels.
    ConstantPixelSize,
    // The reference resolution is fitted to the screen, matching its width (0), its height (1)
    // or a blend (in log space) of the two.
    ScaleWithScreenSize,
};

// How a canvas that scales with the screen fits its reference resolution.
enum class ScreenMatchMode {
    // By `matchWidthOrHeight`: a blend of fitting the width and fitting the height.
    MatchWidthOrHeight,
    // The whole reference area stays on screen: the scale of the tighter side wins, and a wider
    // or taller screen shows more around it. Nothing placed inside the reference area is clipped.
    Expand,
};

struct CanvasDesc {
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

class Canvas : public UiComponent {
public:
    explicit Canvas(const CanvasDesc& desc = {}) : desc_(desc) {}
    UiPart uiPart() const override { return UiPart::Canvas; }

    int sortOrder() const { return desc_.sortOrder; }
    void setSortOrder(int order);
    CanvasScaleMode scaleMode() const { return desc_.scaleMode; }
    void setScaleMode(CanvasScaleMode mode);
    Vec2 referenceResolution() const { return desc_.referenceResolution; }
    void setReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return desc_.matchWidthOrHeight; }
    void setMatchWidthOrHeight(float match);
    float scaleFactor() const { return desc_.scaleFactor; }
    void setScaleFactor(float factor);
    ScreenMatchMode screenMatchMode() const { return desc_.screenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode mode);

    // Screen pixels per canvas unit on a screen of this size.
    float scaleFor(Vec2 screenSize) const;
    // The canvas's own frame: the whole screen, pivot at its centre.
    UiFrame rootFrame(Vec2 screenSize) const;
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;

protected:
    // Registers with the UI service after it became enabled; unregisters before it stops.
    void onEnable() override;
    void onDisable() override;

private:
    CanvasDesc desc_;
};

} // namespace engine
