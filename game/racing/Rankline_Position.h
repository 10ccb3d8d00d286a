// A racer's place in the race: the nearest course sensor, the progress towards the next one, the
// laps begun and driven back, and the number of racers ahead, worked out again every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LogOnce.h"
#include "engine/core/Object.h"
#include "game/racing/Rankline_TrackedRacer.h"

class Rankline_Storage;
class Rankline_PositionSensor;
class Rankline_Lap;
class Rankline_CheckpointLimiter;

class Rankline_Position : public engine::Behaviour, public Rankline_TrackedRacer {
public:
    engine::Ref<engine::Object> storageObject;
    engine::Ref<Rankline_Storage> storageScript;
    float currentNearestPosition = 0;
    float currentNearestPositionUnlimited = 0;
    float percentageDist = 0;
    float nextPosition = 0;
    float lastPosition = 0;
    engine::Ref<Rankline_PositionSensor> closestSensor;
    engine::Ref<Rankline_PositionSensor> nearestLast;
    engine::Ref<Rankline_PositionSensor> nearestNext;
    int currentRacePosition = 0;
    bool useLaps = false;
    int currentLapNumber = 0;
    int lapsGoneBack = 0;
    engine::Ref<Rankline_Lap> lapScript;
    engine::Ref<Rankline_Position> thisScipt;
    bool useCheckpoints = false;
    engine::Ref<Rankline_CheckpointLimiter> thisCheckpoints;
    float lastFrameNearestPosition = 0;
    bool isFirstFrame = true;
    bool hasFinished = false;
    bool hasFinishedLastFrame = false;
    bool freezeRacePos = false;

    void freezePosition() { freezeRacePos = true; }
    void unfreezePosition() { freezeRacePos = false; }
    void raceFinished() { hasFinished = true; }
    int getRacePosition() const { return currentRacePosition; }
    float neareastPosition() const override { return currentNearestPositionUnlimited; }
    const Rankline_Storage* courseStorage() const override { return storageScript.get(); }
    float neareastPositionLimited() const { return currentNearestPosition; }

protected:
    void start() override;
    void update() override;

private:
    // Each returns false when the frame's update has to end early (set-up fault logged).
    bool findStorage();
    bool findClosestSensor(const Rankline_Storage& storage);
    void countLaps(const Rankline_Storage& storage);
    bool findNeighbours(const Rankline_Storage& storage);
    void measureSegment(const Rankline_Storage& storage);
    void rank(const Rankline_Storage& storage);
    bool lapFrozen() const;

    bool cappedByLimiter_ = false;
    // The set-up faults below are met on every frame; each is said once by each racer.
    engine::LogOnce setupFaults_;
};
