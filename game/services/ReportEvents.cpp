/*
 * Turns clicks and scene events into analytics reports, each naming a screen and a game event and,
 * except for PlayClicked, carrying a text value. LevelClicked stores the picked level in levelNo,
 * and the reports that send levelNo carry that pick only if LevelClicked ran earlier on the same
 * object. The remaining ones ask _PlayerPrefs at the moment of the call, so they do not depend on
 * that order.
 */
#include "game/services/ReportEvents.h"

#include <string>

#include "game/progress/_PlayerPrefs.h"
#include "game/services/AnalyticsReporter.h"

namespace {
// Read afresh for each report, so a change in _PlayerPrefs shows in the next one without any state
// kept here.
std::string currentLevel() { return std::to_string(_PlayerPrefs::GetCurrentLevelNumber()); }
} // namespace

void ReportEvents::PlayClicked() { AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked); }

void ReportEvents::LevelClicked(int levelNoSelected) {
    // Stored before reporting, because the line below reads the member and later reports reuse it.
    levelNo = levelNoSelected;
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected,
                                   std::to_string(levelNo));
}

void ReportEvents::PauseClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked, std::to_string(levelNo));
}
void ReportEvents::ResumeClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                                   std::to_string(levelNo));
}
void ReportEvents::Levelfailed() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, std::to_string(levelNo));
}
void ReportEvents::LevelCleared() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                   std::to_string(levelNo));
}
void ReportEvents::GameplayStarted() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel,
                                   std::to_string(levelNo));
}
void ReportEvents::GameQuited() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame, std::to_string(levelNo));
}
// Sends the same screen and event as LevelCleared and differs only in where the number comes from,
// so binding both to one moment reports the completion twice.
void ReportEvents::LevelComleted() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted, currentLevel());
}
void ReportEvents::LevelFailed() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, currentLevel());
}
// Shares the LevelFailed event and is told apart by its value alone: level 7 is sent as "7
// Timeover".
void ReportEvents::LevelFailedTimeover() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                                   currentLevel() + " Timeover");
}
