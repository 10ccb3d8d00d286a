// The analytics reports as parameterless operations, for binding to buttons and scene events.
#pragma once

#include "engine/core/Behaviour.h"

class ReportEvents : public engine::Behaviour {
public:
    // The level number the reports attach; LevelClicked overwrites it.
    int levelNo = 0;

    void PlayClicked();
    void LevelClicked(int levelNoSelected);
    void PauseClicked();
    void ResumeClicked();
    void Levelfailed();
    void LevelCleared();
    void GameplayStarted();
    void GameQuited();
    // These three attach the current level ("levelConditions") instead of levelNo.
    void LevelComleted();
    void LevelFailed();
    void LevelFailedTimeover();
};
