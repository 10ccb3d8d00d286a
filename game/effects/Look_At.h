// Circles `target` while facing it: every frame it slides along its own right axis by `speed`
// times the smoothed frame time, then turns to look at the target.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Look_At : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;
    float speed = 0;

protected:
    void update() override;
};
