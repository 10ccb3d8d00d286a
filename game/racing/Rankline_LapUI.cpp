/*
 * Writes the lap text each frame from the racer's position and lap components, which are looked up
 * on the same object until both are found.
 */
#include "game/racing/Rankline_LapUI.h"

#include "engine/core/Log.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"

// Missing components are logged here alone; update retries silently, so the log does not fill up
// frame by frame.
void Rankline_LapUI::start() { fetch(true); }

bool Rankline_LapUI::fetch(bool logWhenMissing) {
    if (!posScript) posScript = getComponent<Rankline_Position>();
    if (!lapScript) lapScript = getComponent<Rankline_Lap>();
    if (logWhenMissing && !posScript)
        engine::Log::error("Rankline Error: Rankline_LapUI must be on a object where a Rankline_Position script is "
                           "also attached");
    if (logWhenMissing && !lapScript)
        engine::Log::error("Rankline Error: Rankline_LapUI must be on a object where a Rankline_Lap script is also "
                           "attached");
    return posScript && lapScript;
}

void Rankline_LapUI::update() {
    if (!fetch(false)) return;
    const Rankline_Lap& lap = *lapScript;
    // A race without an end has no total to show, so the setting is turned off for good.
    if (!lap.hasEnd) showTotalLaps = false;
    engine::Text* text = textObj.get();
    if (!text) return;
    if (lap.hasFinished) {
        if (changeWhenFinished) {
            text->setText(changeToText);
            if (changeFontSize) text->setFontSize(newFontSize);
        } else {
            // Uses lastLap because the position component's count can stand one past it after the
            // finish.
            std::string shown = std::to_string(lap.lastLap);
            if (showTotalLaps) shown += "/" + std::to_string(lap.lastLap);
            text->setText(shown);
        }
        return;
    }
    // Laps gone back are not deducted, so driving back over the line leaves the text unchanged.
    std::string shown = std::to_string(posScript->currentLapNumber);
    if (showTotalLaps) shown += "/" + std::to_string(lap.lastLap);
    text->setText(shown);
}
