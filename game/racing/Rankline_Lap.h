// A racer's laps: where the count starts, the last lap, and the finish hook that hands the
// finishing place to the racer's PlayerBehaviour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Rankline_Position;

class Rankline_Lap : public engine::Behaviour {
public:
    int startLapNumber = 1;
    bool hasEnd = true;
    int lastLap = 3;
    bool freezeShownPosAtEnd = true;
    engine::Ref<Rankline_Position> posScript;
    engine::Ref<Rankline_Lap> thisScript;
    bool hasFinished = false;
    int finishedRacePosition = 0;

    int currentLapNumber() const;
    int maxLapNumber() const;
    int lapsGoneBack() const;
    // Called by the position update on the frame the racer completes its last lap, before that
    // frame's ranking: the place handed on is the one of the frame before.
    void raceFinished();

protected:
    void start() override;
    void update() override;
};
