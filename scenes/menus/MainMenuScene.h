// "0_MainMenu": title, Play, privacy, rating and ads-choice buttons, the exit dialog, the
// privacy-policy and consent panels, the music and the ad facade.
#pragma once

#include "engine/core/Host.h"

namespace scenes {

void buildMainMenu(engine::Host& host);

} // namespace scenes
