/*
 * Turns the text of scripted taps and keys into steps. Both parsers split at the last '@', read
 * the name before it and the time after it, and return nothing if either part fails, so a step is
 * never half read.
 */
#include "app/ScriptedSteps.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

std::optional<double> seconds(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be one finite number of 0 or more: "1.5x" stops at the 'x' and is
    // refused.
    if (s.empty() || !end || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

} // namespace

std::optional<engine::Key> keyNamed(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Counts on the letters being consecutive in Key: 'w' becomes 'W', 22 places after A. The
        // digits below need the same from Alpha0.
        if (c >= 'A' && c <= 'Z') return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<engine::Key>(static_cast<int>(engine::Key::Alpha0) + (c - '0'));
    }
    if (name == "Escape") return engine::Key::Escape;
    if (name == "Enter") return engine::Key::Return;
    if (name == "Space") return engine::Key::Space;
    if (name == "Up") return engine::Key::UpArrow;
    if (name == "Down") return engine::Key::DownArrow;
    if (name == "Left") return engine::Key::LeftArrow;
    if (name == "Right") return engine::Key::RightArrow;
    return std::nullopt;
}

std::optional<ScriptedStep> parseScriptedTap(std::string_view text) {
    // The last '@' splits, so a button's name may itself contain one.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    const auto when = seconds(text.substr(at + 1));
    if (!when) return std::nullopt;
    return ScriptedStep{*when, std::string(text.substr(0, at)), engine::Key::None, std::nullopt};
}

std::optional<ScriptedStep> parseScriptedKey(std::string_view text) {
    const auto at = text.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    const auto key = keyNamed(text.substr(0, at));
    if (!key) return std::nullopt;
    std::string_view times = text.substr(at + 1);
    std::optional<double> until;
    // "W@1-2.5" leaves "1-2.5" here: `until` becomes 2.5 and `times` shrinks to "1".
    if (const auto dash = times.find('-'); dash != std::string_view::npos) {
        until = seconds(times.substr(dash + 1));
        if (!until) return std::nullopt;
        times = times.substr(0, dash);
    }
    const auto when = seconds(times);
    // An end before the start is refused; an equal one is allowed.
    if (!when || (until && *until < *when)) return std::nullopt;
    return ScriptedStep{*when, {}, *key, until};
}

} // namespace app
