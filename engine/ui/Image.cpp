/*
 * Fits a sprite into its rectangle and picks the triangles of it that show, keeping the fill
 * amount within 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

Image::Image(const ImageDesc& d)
    : Graphic(d.color, d.raycastTarget), sprite_(d.sprite), type_(d.type), fill_(d.fill),
      preserveAspect_(d.preserveAspect) {
    fill_.amount = std::clamp(fill_.amount, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    fill_.amount = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::drawRect(const UiRect& rect, Vec2 pivot) const {
    // A missing sprite or one without width or height has no usable aspect, and would lead to a
    // division by zero below.
    if (!preserveAspect_ || !sprite_ || sprite_->rect.z <= 0 || sprite_->rect.w <= 0) return rect;
    const float spriteAspect = sprite_->rect.z / sprite_->rect.w;
    Vec2 size = rect.size();
    if (size.x <= 0 || size.y <= 0) return rect;
    // A 200 by 100 sprite has aspect 2; in a 300 by 100 rect, 3 > 2, so the width shrinks to 200.
    // The spare 100 times a pivot of 0.5 starts the picture 50 in from the left.
    if (size.x / size.y > spriteAspect)
        size.x = size.y * spriteAspect;
    else
        size.y = size.x / spriteAspect;
    // The spare room is shared out so the pivot stays where it was.
    const Vec2 spare = rect.size() - size;
    const Vec2 lo = rect.min + spare * pivot;
    return {lo, lo + size};
}

std::vector<Vec2> Image::visibleTriangles(const UiRect& r) const {
    if (type_ == ImageType::Filled) return fillTriangles(r, fill_);
    // Simple and sliced images both get the full rectangle, whatever fill_ holds.
    return fillTriangles(r, FillSettings{FillMethod::Horizontal, 0, true, 1});
}

} // namespace engine
