// What a checkpoint limiter reads of the racer it holds back: the number of the sensor nearest the
// racer before any cap, and the course's register of sensors. Rankline_Position provides it, so the
// limiter needs nothing else of the position (and the two do not include each other).
#pragma once

class Rankline_Storage;

class Rankline_TrackedRacer {
public:
    virtual float neareastPosition() const = 0;
    // Null until the racer has found the race's storage.
    virtual const Rankline_Storage* courseStorage() const = 0;

protected:
    ~Rankline_TrackedRacer() = default;
};
