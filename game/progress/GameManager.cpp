/*
 * Creates the record lazily; references from Instance() become invalid after DiscardInstance().
 */
#include "game/progress/GameManager.h"

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
}

void GameManager::DiscardInstance() { instance.reset(); }
