// Keeps a race close for the player: every physics step after go it measures how far along the
// course the player and each opponent are (laps and course sensors, as the position tracker
// counts them), averages the player's pace, and sets each opponent's pace share so that it runs
// at the pace the race's band asks of it (PaceBand). Once the player or the opponent has finished
// it leaves the pace alone.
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
    // The player's pace along the course (m/s), averaged over the band's follow time.
    float playerPace() const { return playerPace_; }

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void beginFollowing();

    // Course sensors per lap and the metres between two of them.
    int sensors_ = 0;
    float spacing_ = 0;
    bool following_ = false;
    float playerLast_ = 0;
    float playerPace_ = 0;
};
