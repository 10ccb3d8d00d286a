/*
 * Shows the level's par time, written once at start, beside the running clock, which is rewritten
 * every frame from the shared GameManager counter.
 */
#include "game/gameplay/LevelClockText.h"

#include <cmath>
#include <cstdio>

#include "game/gameplay/GamePlayScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"

namespace {

// Minutes and seconds with tenths: "1:07.4".
std::string Clock(float seconds) {
    // Cutting to whole tenths first keeps the fields consistent: 59.97 s becomes 599 tenths and
    // reads 0:59.9, never a rounded-up 60 seconds.
    const int tenths = static_cast<int>(std::floor(seconds * 10.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return text;
}

} // namespace

void LevelClockText::start() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    engine::Text* par = parTime.get();
    if (!screen || !par) return;
    const int level = _PlayerPrefs::GetCurrentLevelNumber();
    // Checked before indexing, so a level with no par entry leaves the text as it was.
    if (level < 1 || level > static_cast<int>(screen->finalTime.size())) return;
    par->setText("Par " + Clock(static_cast<float>(screen->finalTime[static_cast<std::size_t>(level - 1)])));
}

void LevelClockText::update() {
    if (engine::Text* text = runningTime.get()) text->setText(Clock(GameManager::Instance().timeCounter));
}
