// Keeps a race close for the player: every physics step it measures how far each opponent is
// ahead of or behind the player along the course (laps and course sensors, as the position
// tracker counts them) and sets the opponent's pace share from the race's band, changing it
// gently. Before go and once the player or the opponent has finished it leaves the pace alone.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/racing/PaceBand.h"

class Rankline_Position;
class Rankline_Storage;
namespace kits::vehicles {
class AIDriver;
}

class RacePace : public engine::Behaviour {
public:
    PaceBand band;
    engine::Ref<Rankline_Position> player;
    // The opponents' drivers; each one's racer parts are on its own object.
    std::vector<engine::Ref<kits::vehicles::AIDriver>> opponents;
    engine::Ref<Rankline_Storage> storage;

    // Metres along the course from the start of the race, as the tracker places the racer.
    float progressOf(const Rankline_Position& racer) const;
    // Metres the opponent is ahead of the player (negative: behind).
    float gapOf(const kits::vehicles::AIDriver& opponent) const;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    // Course sensors per lap and the metres between two of them.
    int sensors_ = 0;
    float spacing_ = 0;
};
