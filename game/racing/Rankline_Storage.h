// The race's register: every racer's position component and every sensor of the course, found
// by the racers through the scene object named "Rankline_Storage".
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Rankline_Position;
class Rankline_PositionSensor;

class Rankline_Storage : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "Rankline_Storage";

    std::vector<engine::Ref<Rankline_Position>> positionScript;
    std::vector<engine::Ref<Rankline_PositionSensor>> allPositionSensors;
    float firstPositionNumber = 0;
    float lastPositionNumber = 0;
    bool isPointToPoint = false;

    // Authoring bookkeeping; nothing reads these while the game runs.
    bool PositionSensorsSetup = false;
    bool hasAddedPSScript = false;
    bool hasRemovedPSScript = false;
    engine::Ref<engine::Object> PSScript;
    std::vector<engine::Ref<engine::Object>> pointChildren;
    std::vector<engine::Ref<engine::Object>> cuboidarr;
    bool is2D = true;

    // Smallest and largest sensor number, active sensors or not.
    void computeNumberRange();

protected:
    void start() override { computeNumberRange(); }
};
