/*
 * Adds frame time to the shared play record only while startTime is false; start() clears that
 * flag.
 */
#include "game/gameplay/TimeHandler.h"

#include "engine/core/Time.h"
#include "game/progress/GameManager.h"

void TimeHandler::start() {
    Static = engine::Ref<TimeHandler>(this);
    startTime = false;
}

void TimeHandler::update() {
    if (!startTime) GameManager::Instance().timeCounter += time().deltaTime();
}
