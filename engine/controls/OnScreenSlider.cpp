/*
 * Maps a finger's place along the rect to a value in the configured range. Presses, drags and the
 * spring back on release go through setValue, which clamps, updates the axis and moves the knob. A
 * value set before the axis is claimed is kept, and publish passes it on.
 */
#include "engine/controls/OnScreenSlider.h"

#include <algorithm>

#include "engine/input/VirtualAxis.h"
#include "engine/ui/RectTransform.h"

namespace engine {

OnScreenSlider::OnScreenSlider(const OnScreenSliderDesc& desc) : desc_(desc) {
    // std::clamp needs its low bound no greater than its high one, so a reversed pair is swapped
    // before first use.
    if (desc_.maxValue < desc_.minValue) std::swap(desc_.minValue, desc_.maxValue);
    value_ = std::clamp(desc_.restValue, desc_.minValue, desc_.maxValue);
}

void OnScreenSlider::publish() {
    axis_ = claimAxis(desc_.axisName);
    if (axis_ && value_ != 0) axis_->update(value_);
}

float OnScreenSlider::fraction() const {
    const float span = desc_.maxValue - desc_.minValue;
    return span > 0 ? (value_ - desc_.minValue) / span : 0.0f;
}

void OnScreenSlider::setValue(float value) {
    value_ = std::clamp(value, desc_.minValue, desc_.maxValue);
    if (axis_) axis_->update(value_);
    if (RectTransform* h = handle_.get()) {
        const float t = fraction();
        const Vec2 anchor = desc_.direction == SliderDirection::LeftToRight ? Vec2{t, 0.5f} : Vec2{0.5f, t};
        h->setAnchors(anchor, anchor);
    }
}

void OnScreenSlider::setHandle(RectTransform* handle) {
    handle_ = Ref<RectTransform>(handle);
    setValue(value_);
}

void OnScreenSlider::follow(Vec2 screen) {
    const UiRect r = frame().screenRect();
    const bool horizontal = desc_.direction == SliderDirection::LeftToRight;
    const float length = horizontal ? r.width() : r.height();
    const float along = horizontal ? screen.x - r.min.x : screen.y - r.min.y;
    // A finger 150 along a 200 long rect gives 0.75, which is 0.5 on a -1..1 range; past either
    // end it holds that end's value.
    const float t = length > 0 ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
    setValue(desc_.minValue + (desc_.maxValue - desc_.minValue) * t);
}

void OnScreenSlider::released() {
    if (desc_.returnToRest) setValue(desc_.restValue);
}

} // namespace engine
