// An on-screen slider: the finger's place along the slider's rect sets a value between a
// minimum and a maximum, published on a virtual axis ("Shift", "Energy"...). On release it
// springs back to its rest value unless told to stay.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/controls/OnScreenControl.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, BottomToTop };

struct OnScreenSliderDesc {
    std::string axisName{};
    SliderDirection direction = SliderDirection::BottomToTop;
    float minValue = -1;
    float maxValue = 1;
    bool returnToRest = true;
    float restValue = 0;
};

class OnScreenSlider : public OnScreenControl {
public:
    explicit OnScreenSlider(const OnScreenSliderDesc& desc = {});

    float value() const { return value_; }
    // Clamped between the minimum and the maximum; published at once.
    void setValue(float value);
    // A knob placed along the slider at the value (its anchors are moved).
    void setHandle(RectTransform* handle);

protected:
    void publish() override;
    void pressed(const PointerEventData& e) override { follow(e.position); }
    void dragged(const PointerEventData& e) override { follow(e.position); }
    void released() override;

private:
    void follow(Vec2 screen);
    float fraction() const;

    OnScreenSliderDesc desc_;
    VirtualAxis* axis_ = nullptr;
    float value_;
    Ref<RectTransform> handle_;
};

} // namespace engine
