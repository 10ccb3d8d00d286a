#include "engine/controls/HoldButton.h"

#include "engine/input/VirtualInput.h"

namespace engine {

void HoldButton::publish() {
    button_ = claimButton(desc_.buttonName);
    axis_ = claimAxis(desc_.axisName);
}

void HoldButton::pressed(const PointerEventData&) {
    if (button_) button_->press(virtualInput().frame());
    if (axis_) axis_->update(desc_.axisValue);
}

void HoldButton::released() {
    if (button_) button_->release(virtualInput().frame());
    // Another control may have taken the axis over meanwhile (the opposite pedal).
    if (axis_ && axis_->value() == desc_.axisValue) axis_->update(0);
}

} // namespace engine
