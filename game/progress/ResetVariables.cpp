/*
 * Resets the shared record but leaves CountForRateUs alone; boost becomes 25000 when the current
 * level is 6, otherwise 50000.
 */
#include "game/progress/ResetVariables.h"

#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"

void ResetVariables::awake() {
    GameManager& record = GameManager::Instance();
    record.gameover = false;
    record.win = false;
    record.ringsCollected = 0;
    record.timeCounter = 0;
    record.boost = _PlayerPrefs::GetCurrentLevelNumber() == 6 ? 25000.0f : 50000.0f;
}
