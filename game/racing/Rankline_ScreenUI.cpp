/*
 * Shows the racer's place each frame, either as text or as a sprite, depending on `index`. Only
 * the sprite branch needs one picture per racer, so the text branch returns before that check.
 */
#include "game/racing/Rankline_ScreenUI.h"

#include "game/racing/RanklineReadout.h"
#include "game/racing/Rankline_Position.h"

void Rankline_ScreenUI::start() { rankline::fetchPosition(*this, posScript, "Rankline_ScreenUI", true); }

void Rankline_ScreenUI::update() {
    const Rankline_Position* pos = rankline::fetchPosition(*this, posScript, "Rankline_ScreenUI", false);
    if (!pos) return;
    // The stored position counts from 0, so the leader's 0 becomes place 1.
    int place = pos->currentRacePosition + 1;
    if (index == type::Text) {
        if (engine::Text* text = textUI.get())
            text->setText(textEndingEnabled ? rankline::withOrdinalEnding(place) : std::to_string(place));
        return;
    }
    if (raceSprites.size() < rankline::racerCount(*pos)) {
        setupFaults_.error(
            "Rankline Error: Rankline_ScreenUI script does not have enough raceSprites assigned.");
        return;
    }
    // Place 3 takes raceSprites[2]; a place outside the list leaves the image unchanged.
    if (place >= 1 && static_cast<std::size_t>(place) <= raceSprites.size())
        if (engine::Image* image = positionImage.get()) image->setSprite(raceSprites[static_cast<std::size_t>(place - 1)]);
}
