/*
 * Turns canvas settings and a screen size into a scale and a root frame, and registers the canvas
 * with the UI service while it is enabled. Setters store the value and then report a layout
 * change. The scale is computed anew on each call, so nothing cached can go stale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/UiService.h"

namespace engine {

void Canvas::setSortOrder(int order) {
    desc_.sortOrder = order;
    layoutChanged();
}
void Canvas::setScaleMode(CanvasScaleMode mode) {
    desc_.scaleMode = mode;
    layoutChanged();
}
void Canvas::setReferenceResolution(Vec2 resolution) {
    desc_.referenceResolution = resolution;
    layoutChanged();
}
void Canvas::setMatchWidthOrHeight(float match) {
    desc_.matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    layoutChanged();
}
void Canvas::setScaleFactor(float factor) {
    desc_.scaleFactor = factor;
    layoutChanged();
}

void Canvas::setScreenMatchMode(ScreenMatchMode mode) {
    desc_.screenMatchMode = mode;
    layoutChanged();
}

float Canvas::scaleFor(Vec2 screen) const {
    // A zero or negative setting would fold the UI to nothing: it falls back to 1.
    if (desc_.scaleMode == CanvasScaleMode::ConstantPixelSize)
        return desc_.scaleFactor > 0 ? desc_.scaleFactor : 1.0f;
    const Vec2 ref = desc_.referenceResolution;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    if (desc_.screenMatchMode == ScreenMatchMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    // Blending logarithms treats doubling and halving evenly. A 2560 by 720 screen with a 1280 by
    // 720 reference has ratios 2 and 1, so a match of 0.5 gives about 1.41, where Expand gives 1.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    const float match = std::clamp(desc_.matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiFrame Canvas::rootFrame(Vec2 screen) const {
    const float s = scaleFor(screen);
    // The rect is in canvas units around zero, while the origin is in screen pixels: 2560 by 1440
    // at scale 2 gives a half size of 640 by 360.
    const Vec2 half = screen / s * 0.5f;
    UiFrame f;
    f.rect = {-half, half};
    f.origin = screen * 0.5f;
    f.scale = {s, s};
    return f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onEnable() {
    host().service<UiService>().addCanvas(*this);
    UiComponent::onEnable();
}

void Canvas::onDisable() {
    if (auto* ui = host().findService<UiService>()) ui->removeCanvas(*this);
    UiComponent::onDisable();
}

} // namespace engine
