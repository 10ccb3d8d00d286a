// Tells a child why the helicopter stopped steering. Within a metre of the ground the flight
// model ignores the forward, sideways and turn keys, and the next touch of the ground ends the
// level; the only way out is up. While the current helicopter flies this low (or sits on a toy
// it landed on) the hint says so in a child's words, naming the climb control of the input in
// use: the keys or the on-screen controls.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Heliwing::Controllers {

class LowFlightHint : public engine::Behaviour {
public:
    // Shown while the helicopter is too low, hidden otherwise (and without a helicopter).
    engine::Ref<engine::Object> Hint;
    engine::Ref<engine::Text> HintText;
    // Shows below this distance to the ground (m): a little above the band where steering stops,
    // so the warning comes before the keys go dead.
    float ShowBelow = 1.8f;
    // Hides again only this much higher, so it does not flicker at the edge.
    float HideMargin = 0.4f;
    std::string KeyboardText = "Too low! Press Space to climb";
    std::string TouchText = "Too low! Slide Up to climb";

    bool shown() const { return shown_; }

protected:
    void start() override;
    // A frame's look at the current helicopter; before `onGUI`, after the physics steps.
    void update() override;

private:
    void show(bool on);
    bool shown_ = false;
};

} // namespace Heliwing::Controllers
