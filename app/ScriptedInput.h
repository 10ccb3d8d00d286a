// Scripted input for a timed window run, so a screenshot can show a screen a player reaches by
// pressing things: the privacy page's gate, an ad closed with Escape, a helicopter flown into the
// ground. It goes through the input service as the devices do (a tap is a press on the named
// button's centre and the release a frame later) and keeps going while an ad suspends the game, as a
// player's hands do.
#pragma once

#include <vector>

#include "app/ScriptedSteps.h"

namespace engine {
class Host;
} // namespace engine

namespace app {

// Installs a behaviour that survives scene loads and plays the steps in real time.
void installScriptedInput(engine::Host& host, std::vector<ScriptedStep> steps);

} // namespace app
