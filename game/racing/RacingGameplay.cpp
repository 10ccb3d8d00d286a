/*
 * Counts the player's laps with a small state machine fed by the course triggers: ResetWay, MidWay
 * and PostWay take wrongWayCounter through 0, 1 and 2, and IncreaseLap accepts a lap at 2 while
 * once is set. Opponents are judged by their AI driver's own lap number instead. A sequence
 * started on enable refreshes the text every two seconds.
 */
#include "game/racing/RacingGameplay.h"

#include <string>

#include "engine/core/Log.h"
#include "game/racing/OpponentStop.h"
#include "kits/vehicles/AIDriver.h"

void RacingGameplay::onEnable() { syncUpdater = startSequence(LazyUpdate()); }

void RacingGameplay::onDisable() {
    if (syncUpdater) stopSequence(syncUpdater);
    syncUpdater = {};
}

void RacingGameplay::ResetWay() { wrongWayCounter = 0; }

void RacingGameplay::MidWay() {
    if (wrongWayCounter == 0) wrongWayCounter = 1;
}

void RacingGameplay::PostWay() {
    if (wrongWayCounter == 1) {
        wrongWayCounter = 2;
        once = true;
    }
}

void RacingGameplay::IncreaseLap() {
    // wrongWayCounter stays at 2 after a counted lap, so once is what keeps a second contact from
    // counting before the three lines are passed anew.
    if (wrongWayCounter == 2 && once) {
        once = false;
        lap += 1;
    }
    if (lap <= totalLaps) return;
    if (scoreRank > 2) {
        engine::Log::info("Fail");
        return;
    }
    // Takes back the overshoot: with totalLaps 2, a lap of 3 returns to 2.
    lap = totalLaps;
    engine::Log::info("Win");
}

void RacingGameplay::CountEnemyLap(engine::Object& vehicle) {
    const auto* driver = vehicle.getComponent<kits::vehicles::AIDriver>();
    if (!driver) return;
    if (driver->lapsCompleted() == totalLaps) {
        // A vehicle meets the line with each of its colliders; it finishes once.
        for (const auto& counted : finishers_)
            if (counted.get() == &vehicle) return;
        finishers_.emplace_back(vehicle);
        startSequence(LapsCompleted(vehicle.ref()));
        scoreRank += 1;
    }
}

engine::Sequence RacingGameplay::LazyUpdate() {
    co_await engine::waitSeconds(2);
    for (;;) {
        if (engine::Text* text = lapText.get()) text->setText(std::to_string(totalLaps) + "/" + std::to_string(lap));
        co_await engine::waitSeconds(2);
    }
}

engine::Sequence RacingGameplay::LapsCompleted(engine::Ref<engine::Object> vehicle) {
    co_await engine::waitSeconds(2);
    // The reference is tested after the wait, since the vehicle may be gone by then.
    if (engine::Object* v = vehicle.get()) racing::stopOpponent(*v, racing::OpponentStop::AtFinishLine);
}
