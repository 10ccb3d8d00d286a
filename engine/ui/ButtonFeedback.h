// A button that answers the hand: it grows a little under the mouse and squashes while pressed,
// easing between the two in real time (it keeps working while the game is paused).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

struct ButtonFeedbackDesc {
    float hoverScale = 1.05f;
    float pressedScale = 0.92f;
    // How fast it eases, per real second.
    float speed = 18.0f;
};

class ButtonFeedback : public Behaviour {
public:
    explicit ButtonFeedback(const ButtonFeedbackDesc& desc = {}) : desc_(desc) {}
    float currentScale() const { return scale_; }

protected:
    void update() override;
    void onDisable() override;

private:
    void apply(float scale);

    ButtonFeedbackDesc desc_;
    float scale_ = 1.0f;
};

} // namespace engine
