// The steps of scripted input for a timed window run (`--tap NAME@S`, `--key KEY@S[-UNTIL]`) and how
// the command line reads them; ScriptedInput plays them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace app {

struct ScriptedStep {
    // Real seconds from the start of the run.
    double at = 0;
    // A button's object name to tap, or empty for a key.
    std::string tap;
    engine::Key key = engine::Key::None;
    // Keys: let go at this time; none: one frame.
    std::optional<double> until;
};

// "BtnPlay@2.5" for --tap, "Escape@11" or "W@1-2.5" for --key; nothing when it cannot be read.
std::optional<ScriptedStep> parseScriptedTap(std::string_view text);
std::optional<ScriptedStep> parseScriptedKey(std::string_view text);
// Key names: a letter, a digit, Escape, Enter, Space, Up, Down, Left, Right.
std::optional<engine::Key> keyNamed(std::string_view name);

} // namespace app
