// Watches a race for the moment its result can no longer change and says how it ended. The
// player wins only in first place, so once an opponent is home before the player the race is
// lost: `decidedDelay` seconds later (time for a close second to come home as usual) the race
// ends through the gameplay screen's fail path, with the read-outs and markers put away and the
// player's engine stopped. The fail popup's line comes from the cause it notes on the gameplay
// screen (LevelEndCause::RaceDecided); `reason()` names the ending in the game's own terms.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Rankline_Position;
class Rankline_Storage;

class RaceReferee : public engine::Behaviour {
public:
    enum class Ending {
        Racing,
        // The player crossed the line on the last lap (first place wins, any other loses).
        Finished,
        // An opponent came home first and the player had not finished `decidedDelay` later.
        Decided,
    };

    engine::Ref<Rankline_Position> player;
    engine::Ref<Rankline_Storage> storage;
    // Game seconds between the first opponent home and the end of a race the player has lost.
    float decidedDelay = 4;
    static inline engine::Ref<RaceReferee> Static;

    Ending ending() const;
    // The player's place: the finishing place, or where the player was when the race was decided
    // (0 while racing).
    int place() const;
    // The name of the first opponent home ("" until one is).
    const std::string& winner() const { return winner_; }
    // "You won the race", "You finished 3rd", "Splash won the race", or "" while racing.
    std::string reason() const;

protected:
    // Registers the referee of the race being played (a scene may build several races, only
    // the level's own one starts).
    void start() override;
    void update() override;

private:
    engine::Sequence EndDecidedRace();
    void watchForWinner();

    bool decided_ = false;
    bool waiting_ = false;
    int decidedPlace_ = 0;
    std::string winner_;
};
