// A racer of a race level. The tracker hands it the finishing place; for the player that ends
// the race (replay behind the result popup, won only in first place), an opponent is stopped.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class PlayerBehaviour : public engine::Behaviour {
public:
    std::string playerName;
    // 1 for first; written by the tracker's finish hook just before it calls RaceCompleted.
    int playerFinalPosition = 0;

    void RaceCompleted();

private:
    engine::Sequence LapsCompleted();
    void FinishAsPlayer();
};
