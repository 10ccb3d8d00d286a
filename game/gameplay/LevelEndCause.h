// What ended a level, as the objective that ended it tells the gameplay screen
// (GamePlayScript::NoteLevelEnd) just before it calls LevelWin or LevelFail. The fail popup says it
// in a child's words (FailReasonText). A new way to end a level adds a kind here and its line there.
#pragma once

struct LevelEndCause {
    enum class Kind {
        // Nobody said: the fail popup shows its title alone.
        Unknown,
        // The helicopter touched the ground.
        TouchedGround,
        // A dummy enemy (the rolling spinning-top ball) reached the vehicle.
        CaughtByDummyEnemy,
        // The race was over with the player in `place`.
        FinishedRace,
        // The race could no longer be won: enough opponents were home before the player, who was
        // in `place` when it was called off.
        RaceDecided,
    };

    Kind kind = Kind::Unknown;
    // FinishedRace and RaceDecided: the player's place, 1 for first.
    int place = 0;

    static LevelEndCause TouchedGround() { return {Kind::TouchedGround, 0}; }
    static LevelEndCause CaughtByDummyEnemy() { return {Kind::CaughtByDummyEnemy, 0}; }
    static LevelEndCause FinishedRace(int place) { return {Kind::FinishedRace, place}; }
    static LevelEndCause RaceDecided(int place) { return {Kind::RaceDecided, place}; }
};
