/*
 * Polls the racers after go until an opponent has finished ahead of the player, then waits and
 * ends the race as lost. Two flags carry the state: waiting_ is set when the delay begins and
 * decided_ when it runs out with the player still on the course. The queries derive their answer
 * from the player's finishing place first and from decided_ second, so during the delay the race
 * still reads as Racing.
 */
#include "game/racing/RaceReferee.h"

#include "engine/core/Host.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/progress/GameManager.h"
#include "game/racing/PlayerBehaviour.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/racing/RanklineReadout.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/VehicleController.h"

void RaceReferee::start() {
    Static = this;
}

RaceReferee::Ending RaceReferee::ending() const {
    const Rankline_Position* me = player.get();
    const auto* racer = me ? me->getComponent<PlayerBehaviour>() : nullptr;
    if (racer && racer->playerFinalPosition > 0) return Ending::Finished;
    return decided_ ? Ending::Decided : Ending::Racing;
}

int RaceReferee::place() const {
    switch (ending()) {
    case Ending::Finished:
        // Finished is returned only after the player and its PlayerBehaviour were both found, so
        // neither is checked again here.
        return player->getComponent<PlayerBehaviour>()->playerFinalPosition;
    case Ending::Decided:
        return decidedPlace_;
    case Ending::Racing:
        break;
    }
    return 0;
}

std::string RaceReferee::reason() const {
    switch (ending()) {
    case Ending::Finished:
        return place() == 1 ? "You won the race" : "You finished " + rankline::withOrdinalEnding(place());
    case Ending::Decided:
        return (winner_.empty() ? std::string("Another racer") : winner_) + " won the race";
    case Ending::Racing:
        break;
    }
    return "";
}

void RaceReferee::update() {
    // waiting_ is not cleared afterwards, so the delayed ending starts at most once, even if it
    // then gives way to the player's own finish.
    if (waiting_ || decided_) return;
    const StartRace* race = StartRace::Static.get();
    if (!race || !race->started()) return;
    watchForWinner();
}

void RaceReferee::watchForWinner() {
    const Rankline_Position* me = player.get();
    const Rankline_Storage* racers = storage.get();
    if (!me || !racers || me->hasFinished) return;
    for (const auto& ref : racers->positionScript) {
        const Rankline_Position* other = ref.get();
        if (!other || other == me || !other->hasFinished) continue;
        // If two opponents finished since the last check, the one listed first in the storage
        // gives the name.
        if (const auto* racer = other->getComponent<PlayerBehaviour>()) winner_ = racer->playerName;
        waiting_ = true;
        startSequence(EndDecidedRace());
        return;
    }
}

engine::Sequence RaceReferee::EndDecidedRace() {
    co_await engine::waitSeconds(decidedDelay);
    const Rankline_Position* me = player.get();
    const GameManager& record = GameManager::Instance();
    // Home in the meantime, or the level already over: the usual finish has said it all.
    if (!me || me->hasFinished || record.win || record.gameover) co_return;
    decided_ = true;
    // currentRacePosition counts the racers ahead from 0, so a player with one racer ahead gets
    // place 2.
    decidedPlace_ = me->currentRacePosition + 1;
    if (auto* vehicle = me->getComponent<kits::vehicles::VehicleController>()) vehicle->StopEngine();
    if (StartRace* race = StartRace::Static.get()) {
        if (engine::Object* laps = race->lapsText.get()) laps->setActive(false);
        if (engine::Object* place = race->positionText.get()) place->setActive(false);
    }
    if (PositoningMeshContols* markers = PositoningMeshContols::Static.get()) markers->DisableMesh();
    if (GamePlayScript* screen = GamePlayScript::Static.get()) {
        screen->NoteLevelEnd(LevelEndCause::RaceDecided(decidedPlace_));
        screen->LevelFail();
    }
}
