// Clears the level-scoped part of the play record when a gameplay scene is created, so every
// level and every replay starts clean.
#pragma once

#include "engine/core/Behaviour.h"

class ResetVariables : public engine::Behaviour {
protected:
    // Runs when the scene is created, before any frame of it.
    void awake() override;
};
