// Keeps a racer from gaining places by cutting across the course: the sensor number it may count
// is capped a few sensors beyond the furthest one it reached in order, and a lap counts only once
// it has come round to the last sensor. Optional; a racer without one is ranked by its nearest
// sensor alone.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Rankline_TrackedRacer;

class Rankline_CheckpointLimiter : public engine::Behaviour {
public:
    // How many sensors past the furthest one reached in order a racer may be counted at.
    int window = 2;

    float limitedPosition() const;
    bool allowsForwardLap() const;
    void forwardLap();
    void backwardLap();
    // The furthest sensor reached in order (index into the sorted sensor numbers), -1 before
    // the racer was first seen.
    int reachedIndex() const { return reached_; }

protected:
    void update() override;

private:
    bool loadNumbers();
    int indexOf(float number) const;
    const Rankline_TrackedRacer* racer() const;

    // The racer's tracking component (a Rankline_TrackedRacer), held by a Ref so that it reads empty
    // once destroyed.
    engine::Ref<engine::Component> racer_;
    std::vector<float> numbers_;
    int reached_ = -1;
};
