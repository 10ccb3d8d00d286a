// A prop that leans 5 degrees on its own z axis and then spins three full turns about the
// world vertical every 0.8 s, for ever.
#pragma once

#include "engine/core/Behaviour.h"

class Rotation : public engine::Behaviour {
protected:
    void start() override;
};
