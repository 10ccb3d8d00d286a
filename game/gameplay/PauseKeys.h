// Pause from the keys and the pad: Escape, P or a pad's Start open the level's pause popup through
// the gameplay screen's own pause operation, and the same keys on the pause popup resume. A tap
// counts however short it is (a press is seen in the frame it happened). Over a result popup the
// keys do nothing: the level is over.
#pragma once

#include "engine/core/Behaviour.h"

class PauseKeys : public engine::Behaviour {
protected:
    void update() override;
};
