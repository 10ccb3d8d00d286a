// The game's command line: what each option means, the checks that turn a mistyped one into a
// clear message (never a crash or a silent default), and the help text that lists every option
// and the scene names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptedSteps.h"

namespace app {

inline constexpr const char* version = PP_VERSION;
// The longest timed run --seconds accepts: a day. Longer is a typing mistake, not a run anyone waits for.
inline constexpr double maxRunSeconds = 24 * 60 * 60;

struct GameOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    bool fullscreen = false;
    bool windowGiven = false;
    int width = 1280;
    int height = 720;
    std::string scene;
    double seconds = 5.0;
    bool secondsGiven = false;
    std::string screenshot;
    // The current level to store before the first scene opens (0: keep the saved one).
    int level = 0;
    // The autopilot plays the game from the main menu on a save of its own.
    bool autopilot = false;
    // The child-model report (headless): every level (or `level` alone) played by a child of
    // this age (5, 7 or 9; 0: none) over `childSeeds` seeds, `jobs` runs at a time (0: as many
    // as the machine allows, up to six).
    int child = 0;
    int childSeeds = 8;
    int jobs = 0;
    // The same report for the player who holds forward and nothing else.
    bool oneKey = false;
    // The report with each level's suggested par (the 9-year setting's median, unless --child
    // names another age).
    bool pars = false;
    // Scripted taps and keys for a timed window run (--tap, --key).
    std::vector<ScriptedStep> script;
    // "fast", "smooth" or "auto"; empty: as remembered (auto the first time).
    std::string quality;
    // Prints "first frame presented" once the first picture is on show (for start-up timing).
    bool startupMark = false;
    // The screen is a touch screen (the web page says so on a phone or a tablet): the
    // helicopter starts on its on-screen controls.
    bool touch = false;
};

struct ParsedCommandLine {
    bool ok = true;
    // What was wrong, in a sentence for the player.
    std::string error;
    GameOptions options;
};

// `args` without the program's name; `scenes` are the names --scene accepts (the first is the default).
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args, const std::vector<std::string>& scenes);
std::string usageText(const std::vector<std::string>& scenes);

} // namespace app
