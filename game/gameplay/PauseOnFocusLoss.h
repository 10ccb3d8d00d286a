// Pauses a running level when the player looks away (the window lost the focus or was
// minimised): the gameplay screen's own pause button operation runs, so the level shows its pause
// popup and resumes exactly as after a tap on pause. A level already paused or over is left alone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class PauseOnFocusLoss : public engine::Behaviour {
protected:
    // Listens to the host's focus from enable to disable.
    void onEnable() override;
    void onDisable() override;

private:
    void FocusLost();

    engine::EventToken token_ = 0;
};
