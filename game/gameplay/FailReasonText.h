// The one line under the fail popup's title that tells a child why the level ended: "You touched
// the ground!", "The rolling ball caught you!", "You finished 3rd". Empty when the cause is unknown.
#pragma once

#include <string>

#include "game/gameplay/LevelEndCause.h"

std::string FailReasonText(const LevelEndCause& cause);
// 1st, 2nd, 3rd, 4th … 11th, 12th, 13th, 21st …
std::string PlaceOrdinal(int place);
