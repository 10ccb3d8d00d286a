// The rectangle of a UI element inside its parent's: anchors (fractions of the parent rect the
// element's corners hang from), pivot, size beyond the anchors and the pivot's offset from the
// anchors. The element's transform keeps the resulting local position (its pivot relative to
// the parent's pivot), and a direct write to that local position moves the element too, once
// the element has awoken (while a scene is built, place it through its RectTransform).
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiFrame.h"

namespace engine {

struct RectTransformDesc {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The size beyond the anchors: with both anchors at one point it is the size itself.
    Vec2 sizeDelta{100, 100};
    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 anchoredPosition{0, 0};

    // Covering the parent rect exactly.
    static RectTransformDesc stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
};

class RectTransform : public UiComponent {
public:
    explicit RectTransform(const RectTransformDesc& desc = {});
    UiPart uiPart() const override { return UiPart::RectTransform; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);

    // This element's frame inside its parent's frame.
    UiFrame placeIn(const UiFrame& parent) const;
    // On screen, through the UI service; empty when the element is under no canvas.
    UiFrame frame() const;
    UiRect screenRect() const { return frame().screenRect(); }

protected:
    void awake() override;

private:
    friend class UiLayout;
    // Stores the position the layout placed this element at and writes it to the transform's
    // local position, so that position reads like any other object's.
    void commit(const UiFrame& parent);
    // Takes over a direct write to the transform's local position into the anchored position.
    void absorbTransformWrite();
    Vec2 anchorReference(const UiRect& parentRect) const;

    Vec2 anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_;
    // The local position this component last gave the transform; a different value there
    // means somebody moved the transform directly.
    Vec2 placed_{0, 0};
    bool placedKnown_ = false;
};

} // namespace engine
