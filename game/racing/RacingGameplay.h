// The game's own lap count of the player, for the lap read-out: a lap counts only when the
// player has passed the reset line, the mid line and the post-finish line in that order since
// the last counted lap. It also stops each opponent that crosses the finish line on its last
// lap. It never ends the race; the position tracker does.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class RacingGameplay : public engine::Behaviour {
public:
    engine::SequenceHandle syncUpdater;
    engine::Ref<engine::Text> lapText;
    bool once = false;
    int wrongWayCounter = 0;
    int lap = 1;
    int totalLaps = 2;
    int scoreRank = 1;

    void ResetWay();
    void MidWay();
    void PostWay();
    void IncreaseLap();
    // An opponent's vehicle object crossed the finish line.
    void CountEnemyLap(engine::Object& vehicle);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence LazyUpdate();
    std::vector<engine::Ref<engine::Object>> finishers_;
    engine::Sequence LapsCompleted(engine::Ref<engine::Object> vehicle);
};
