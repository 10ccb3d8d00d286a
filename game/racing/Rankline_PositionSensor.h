// One numbered point of a race course. Racers are ranked by the number of the sensor nearest to
// them; numbers grow in the driving direction and each sensor names its two neighbours.
#pragma once

#include "engine/core/Behaviour.h"

class Rankline_PositionSensor : public engine::Behaviour {
public:
    float thisPosition = 0;
    bool isFirst = false;
    bool isLast = false;
    float lastPosition = 0;
    float nextPosition = 0;
};
