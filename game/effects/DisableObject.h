// Deactivates its object `time` seconds of game time after the object's first frame. It runs
// once in the object's life: reactivated afterwards, the object stays active.
#pragma once

#include "engine/core/Behaviour.h"

class DisableObject : public engine::Behaviour {
public:
    float time = 1;

protected:
    void start() override;

private:
    engine::Sequence DeactivateLater();
};
