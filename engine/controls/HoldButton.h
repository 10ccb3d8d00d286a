// An on-screen button held with a finger: a virtual button ("Fire2") that is down while the
// finger stays on it, and optionally a virtual axis held at a value meanwhile (a pedal at +1
// on "Vertical"). It goes up when the finger lifts, wherever the finger is by then.
#pragma once

#include <string>

#include "engine/controls/OnScreenControl.h"

namespace engine {

struct HoldButtonDesc {
    std::string buttonName{};
    std::string axisName{};
    float axisValue = 1;
};

class HoldButton : public OnScreenControl {
public:
    explicit HoldButton(const HoldButtonDesc& desc = {}) : desc_(desc) {}
    bool held() const { return isPressed(); }

protected:
    void publish() override;
    void pressed(const PointerEventData& e) override;
    void dragged(const PointerEventData&) override {}
    void released() override;

private:
    HoldButtonDesc desc_;
    VirtualAxis* axis_ = nullptr;
    VirtualButton* button_ = nullptr;
};

} // namespace engine
