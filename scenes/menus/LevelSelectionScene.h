// "1_LevelSelection": the level grid on three pages with locks, outlines and stars, the paging
// arrows, the star counter, the condition popups, start and back, and the loading panels.
#pragma once

#include "engine/core/Host.h"

namespace scenes {

void buildLevelSelection(engine::Host& host);

// What the condition popup of a locked level says: the real rule that opens it.
std::string unlockRuleText(int level);

} // namespace scenes
