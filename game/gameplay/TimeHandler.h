// The level clock: adds the game time of every frame to the play record's `timeCounter` from the
// scene's first frame until a win stops it. It only measures; no level has a time limit.
#pragma once

#include "engine/core/Behaviour.h"

class TimeHandler : public engine::Behaviour {
public:
    static inline engine::Ref<TimeHandler> Static;

    // True while the clock is stopped; `LevelWin` sets it.
    bool startTime = false;

protected:
    // Registers the clock and starts it.
    void start() override;
    // Scaled frame time, so a paused game (factor 0) adds nothing.
    void update() override;
};
