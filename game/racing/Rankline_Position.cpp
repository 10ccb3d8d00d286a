/*
 * Places a racer on the course every update and ranks it against the others in the storage. The
 * steps depend on each other: the closest sensor gives the position number, the change of number
 * since the last update gives the laps, the sensor's neighbours give the progress share, and the
 * ranking compares all three. A step that fails ends the chain, leaving the later values as they
 * were. The ranking reads the other racers' fields directly, so they may date from this frame or
 * the one before, depending on update order.
 */
#include "game/racing/Rankline_Position.h"

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "game/racing/Rankline_CheckpointLimiter.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"

namespace {

float distanceBetween(const engine::Component& a, const engine::Component& b) {
    return glm::distance(a.transform().position(), b.transform().position());
}

// The sensor carrying `number` nearest to `racer`, among all sensors, active or not.
Rankline_PositionSensor* nearestWithNumber(const Rankline_Storage& storage, float number,
                                           const engine::Component& racer) {
    Rankline_PositionSensor* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : storage.allPositionSensors) {
        Rankline_PositionSensor* sensor = ref.get();
        if (!sensor || sensor->thisPosition != number) continue;
        float d = distanceBetween(racer, *sensor);
        if (!best || d < bestDistance) {
            best = sensor;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

void Rankline_Position::start() {
    thisScipt = this;
    findStorage();
    lapScript = getComponent<Rankline_Lap>();
    // Laps are looked up only here, whereas the limiter is looked up again on every update and may
    // come or go during the race.
    useLaps = static_cast<bool>(lapScript);
    thisCheckpoints = getComponent<Rankline_CheckpointLimiter>();
    useCheckpoints = static_cast<bool>(thisCheckpoints);
}

bool Rankline_Position::lapFrozen() const {
    const Rankline_Lap* lap = lapScript.get();
    return lap && lap->freezeShownPosAtEnd && lap->hasFinished;
}

void Rankline_Position::update() {
    thisCheckpoints = getComponent<Rankline_CheckpointLimiter>();
    useCheckpoints = static_cast<bool>(thisCheckpoints);

    // A frozen racer keeps its last place, laps and progress, and the others go on ranking
    // themselves against those values.
    bool frozen = (useLaps && lapFrozen()) || freezeRacePos;
    if (!frozen) {
        if (findStorage()) {
            const Rankline_Storage& storage = *storageScript;
            if (findClosestSensor(storage)) {
                countLaps(storage);
                if (findNeighbours(storage)) {
                    measureSegment(storage);
                    rank(storage);
                }
            }
        }
        // Stored after countLaps has compared the old number with the new one; any earlier and no
        // line crossing would show.
        lastFrameNearestPosition = currentNearestPosition;
    }
    // Trails hasFinished by one update, which lets rank() recognise the update in which the racer
    // finishes.
    hasFinishedLastFrame = hasFinished;
}

bool Rankline_Position::findStorage() {
    if (!storageObject) {
        storageObject = host().find(Rankline_Storage::kObjectName);
        if (!storageObject) {
            setupFaults_.error("Rankline Error: Storage object not found in scene. Use the Rankline Editor "
                               "Window to create one");
            return false;
        }
    }
    if (!storageScript) {
        storageScript = storageObject->getComponent<Rankline_Storage>();
        if (!storageScript) {
            setupFaults_.error(
                "Rankline Error: Storage object not setup correctly in scene. Use the Rankline "
                "Editor Window to do this properly");
            return false;
        }
    }
    return true;
}

bool Rankline_Position::findClosestSensor(const Rankline_Storage& storage) {
    Rankline_PositionSensor* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : storage.allPositionSensors) {
        Rankline_PositionSensor* sensor = ref.get();
        // Inactive sensors cannot be the closest one, though they still serve as neighbours in
        // nearestWithNumber.
        if (!sensor || !sensor->object().activeInHierarchy()) continue;
        float d = distanceBetween(*this, *sensor);
        if (!best || d < bestDistance) {
            best = sensor;
            bestDistance = d;
        }
    }
    closestSensor = best;
    if (!best) {
        setupFaults_.error(
            "Rankline Error: No active PositionSensors found. Create them in the Rankline Editor "
            "Window");
        return false;
    }
    currentNearestPosition = best->thisPosition;
    currentNearestPositionUnlimited = best->thisPosition;
    // With a limit of 5, a racer nearest sensor 9 counts as being at 5, while closestSensor and
    // the unlimited number keep the real 9.
    cappedByLimiter_ = useCheckpoints && currentNearestPosition > thisCheckpoints->limitedPosition();
    if (cappedByLimiter_) {
        currentNearestPosition = thisCheckpoints->limitedPosition();
        percentageDist = 0;
    }
    return true;
}

void Rankline_Position::countLaps(const Rankline_Storage& storage) {
    // There is no earlier number to compare with on the first pass, so a racer that starts beside
    // the line gains or loses no lap.
    if (isFirstFrame) {
        if (useLaps) isFirstFrame = false;
        return;
    }
    if (!useLaps) return;
    Rankline_Lap* lap = lapScript.get();
    Rankline_CheckpointLimiter* limiter = useCheckpoints ? thisCheckpoints.get() : nullptr;
    // With sensors 1 to 10, going from 10 to 1 between two updates is a forward crossing and from
    // 1 to 10 a backward one; a jump from 9 to 1 counts as neither.
    bool forward = lastFrameNearestPosition == storage.lastPositionNumber &&
                   currentNearestPosition == storage.firstPositionNumber &&
                   (!limiter || limiter->allowsForwardLap());
    bool backward = lastFrameNearestPosition == storage.firstPositionNumber &&
                    currentNearestPosition == storage.lastPositionNumber;
    if (forward) {
        // Backward crossings are paid off before new laps count. On lap 2, reversing over the line
        // makes the effective lap 2 - 1 = 1, and crossing forward again restores 2 rather than
        // giving 3.
        if (lapsGoneBack > 0) {
            if (!lapFrozen()) {
                lapsGoneBack -= 1;
                if (limiter) limiter->forwardLap();
            }
        } else if (lap && lap->hasEnd && currentLapNumber == lap->lastLap) {
            // With a last lap of 3 and the shown position frozen, the count stays at 3; otherwise
            // it moves on to 4.
            if (!lap->freezeShownPosAtEnd) currentLapNumber += 1;
            lap->raceFinished();
            hasFinished = true;
            if (limiter) limiter->forwardLap();
        } else {
            currentLapNumber += 1;
            if (limiter) limiter->forwardLap();
        }
    } else if (backward) {
        if (!lapFrozen()) lapsGoneBack += 1;
        if (limiter) limiter->backwardLap();
    }
}

bool Rankline_Position::findNeighbours(const Rankline_Storage& storage) {
    const Rankline_PositionSensor& closest = *closestSensor;
    // The chain closes on itself: the last sensor is followed by the first, and the first is
    // preceded by the last.
    float next = closest.isLast ? storage.firstPositionNumber : closest.nextPosition;
    float previous = closest.isFirst ? storage.lastPositionNumber : closest.lastPosition;
    nearestLast = nearestWithNumber(storage, previous, *this);
    nearestNext = nearestWithNumber(storage, next, *this);
    if (!nearestLast || !nearestNext) {
        setupFaults_.error(
            "Rankline Error: Position Sensors last and next positions do not exist in some cases");
        return false;
    }
    float toLast = distanceBetween(*this, *nearestLast);
    float toNext = distanceBetween(*this, *nearestNext);
    // The nearer neighbour tells which leg the racer is on. At sensor 5 and closer to 4 the leg is
    // 4 to 5, closer to 6 it is 5 to 6, and at equal distances both ends read 5.
    if (toLast < toNext) {
        lastPosition = previous;
        nextPosition = currentNearestPosition;
    } else if (toNext < toLast) {
        lastPosition = currentNearestPosition;
        nextPosition = next;
    } else {
        lastPosition = currentNearestPosition;
        nextPosition = currentNearestPosition;
    }
    return true;
}

void Rankline_Position::measureSegment(const Rankline_Storage& storage) {
    // The span is the straight line between the two neighbours, not the path through the closest
    // sensor. With a span of 20, being 5 from the next sensor gives (20 - 5) / 20 = 0.75. The
    // result is not clamped: at a distance of 24 it is -0.2.
    float span = distanceBetween(*nearestNext, *nearestLast);
    float toNext = distanceBetween(*this, *nearestNext);
    // Two neighbours at the same spot give no measure of progress: count none rather than
    // dividing by zero.
    if (span <= 0) {
        percentageDist = 0;
        return;
    }
    // A racer held back by its limiter stands at the start of the capped sensor's zone, so that
    // progress measured in the zone it cut into gains it nothing.
    if (cappedByLimiter_) {
        percentageDist = 0;
        return;
    }
    const Rankline_PositionSensor& closest = *closestSensor;
    // At the end of a point-to-point course the next sensor is the first one, back at the start,
    // so progress has to grow with the distance from it instead of shrinking.
    if (storage.isPointToPoint && closest.isLast && !closest.isFirst)
        percentageDist = toNext / span;
    else
        percentageDist = (span - toNext) / span;
}

// Counts the racers ahead, so 0 is first place. Effective laps decide first, then the sensor
// number, then the progress share; without laps only the last two are compared.
void Rankline_Position::rank(const Rankline_Storage& storage) {
    int ahead = 0;
    bool tied = false;
    int myLaps = currentLapNumber - lapsGoneBack;
    for (const auto& ref : storage.positionScript) {
        const Rankline_Position* other = ref.get();
        if (!other || other == thisScipt.get()) continue;
        if (useLaps) {
            if (hasFinished && !other->hasFinished) continue;
            // In the update in which this racer finishes, everyone already home counts as ahead
            // and everyone still racing as behind: with two home before it, the result is 2.
            if (!hasFinishedLastFrame && other->hasFinished) {
                ++ahead;
                continue;
            }
            int otherLaps = other->currentLapNumber - other->lapsGoneBack;
            if (myLaps < otherLaps) {
                ++ahead;
                continue;
            }
            if (myLaps > otherLaps) continue;
        }
        if (currentNearestPosition < other->currentNearestPosition) {
            ++ahead;
            continue;
        }
        if (currentNearestPosition > other->currentNearestPosition) continue;
        if (percentageDist < other->percentageDist) {
            ++ahead;
            continue;
        }
        if (percentageDist > other->percentageDist) continue;
        // An exact tie puts no one in front for certain, so the whole count is dropped below and
        // the previous place stands.
        ++ahead;
        tied = true;
    }
    if (!tied) currentRacePosition = ahead;
}
