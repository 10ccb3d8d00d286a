// The game played by the autopilot (`--autopilot`): on a save of its own, kept in memory, so the
// player's saved progress is never touched. Headless it plays the whole game from the main menu
// and prints one line per level; in the window it is an attract mode that goes on replaying.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Settings.h"

namespace engine {
class Host;
class PlatformServices;
} // namespace engine

namespace app {

// The length of every frame a headless run advances by.
inline constexpr double kHeadlessFrame = 1.0 / 60.0;

// The given settings with an empty in-memory store and a launcher that opens nothing.
std::unique_ptr<engine::PlatformServices> autopilotPlatform(engine::Settings settings);
// Plays from the main menu until every level is open and won (the host's scenes registered);
// returns the exit status: 0 when the whole game was done, 1 otherwise.
int runAutopilotHeadless(engine::Host& host);
// Installs the attract-mode autopilot; the caller then opens the main menu.
void startAttractMode(engine::Host& host);
// Has the autopilot play the level now running once, on the on-screen buttons (tapped as a
// finger would), on the player's own save, and print its line when the level ends. Returns what
// went wrong, or nothing: no level is running, or an autopilot is playing already.
std::string playRunningLevel(engine::Host& host);

} // namespace app
