// The close button of a full-screen ad of the local network. Like a real network it lets the player
// leave only after a short wait, counted down on the button itself ("Close in 3", "Close in 2", …)
// before it turns into a plain, big "Close" that a tap anywhere on it, Escape, Enter or a pad's A or
// B presses.
#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
} // namespace engine

namespace kits::ads {

class AdCloseButton {
public:
    AdCloseButton(engine::Object& overlay, double now, double waitSeconds, std::function<void()> onClose);

    // Once a frame, with the host's real seconds.
    void tick(double realSeconds);
    // The wait is over: the button closes the ad.
    bool open() const { return open_; }
    engine::Button* button() const { return button_.get(); }
    engine::Text* caption() const { return caption_.get(); }

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Text> caption_;
    double opensAt_;
    bool open_ = false;
};

} // namespace kits::ads
