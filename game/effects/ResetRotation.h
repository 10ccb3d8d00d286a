// Keeps its object level: every frame only the heading of its local rotation is kept.
#pragma once

#include "engine/core/Behaviour.h"

class ResetRotation : public engine::Behaviour {
protected:
    void update() override;
};
