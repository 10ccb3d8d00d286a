/*
 * Holds a racer's lap settings and links itself to the position component on the same object,
 * which does the counting; the getters read the numbers back from there.
 */
#include "game/racing/Rankline_Lap.h"

#include "game/racing/PlayerBehaviour.h"
#include "game/racing/Rankline_Position.h"

void Rankline_Lap::start() {
    thisScript = this;
    posScript = getComponent<Rankline_Position>();
    if (Rankline_Position* pos = posScript.get()) {
        pos->currentLapNumber = startLapNumber;
        pos->lapScript = this;
    }
}

void Rankline_Lap::update() {
    if (!posScript) posScript = getComponent<Rankline_Position>();
    if (Rankline_Position* pos = posScript.get()) {
        // Repeated each frame, so the link is also made when the position component appears after
        // start.
        pos->useLaps = true;
        pos->lapScript = this;
    }
}

// Laps driven back are taken off: at lap 3 with one gone back this gives 2, while maxLapNumber
// still gives 3.
int Rankline_Lap::currentLapNumber() const {
    const Rankline_Position* pos = posScript.get();
    return pos ? pos->currentLapNumber - pos->lapsGoneBack : 0;
}

int Rankline_Lap::maxLapNumber() const {
    const Rankline_Position* pos = posScript.get();
    return pos ? pos->currentLapNumber : 0;
}

int Rankline_Lap::lapsGoneBack() const {
    const Rankline_Position* pos = posScript.get();
    return pos ? pos->lapsGoneBack : 0;
}

void Rankline_Lap::raceFinished() {
    hasFinished = true;
    if (const Rankline_Position* pos = posScript.get()) finishedRacePosition = pos->currentRacePosition;
    if (PlayerBehaviour* racer = getComponent<PlayerBehaviour>()) {
        // currentRacePosition counts the racers ahead, so 0 becomes place 1.
        racer->playerFinalPosition = finishedRacePosition + 1;
        racer->RaceCompleted();
    }
}
