// Whether the player is looking at the game: the desktop window reports losing the keyboard
// focus or being minimised, and getting it back. Behaviours subscribe to `lost` to pause what is
// running (the gameplay screen opens its own pause) and to `regained` if they want to know; the
// desktop loop mutes the sound meanwhile. Each event fires once per change, never twice in a row.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/HostService.h"

namespace engine {

class AppFocus : public HostService {
public:
    Event<> lost;
    Event<> regained;

    bool focused() const { return focused_; }
    // Raises `lost` or `regained` when the state changes; the same state again does nothing.
    void setFocused(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        (focused ? regained : lost).invoke();
    }

private:
    bool focused_ = true;
};

} // namespace engine
