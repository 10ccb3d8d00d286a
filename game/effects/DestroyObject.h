// Removes its object (with its children) `time` seconds of game time after the object's first frame.
#pragma once

#include "engine/core/Behaviour.h"

class DestroyObject : public engine::Behaviour {
public:
    float time = 1;

protected:
    void start() override;

private:
    engine::Sequence RemoveLater();
};
