// Reads Settings: the built-in defaults, overridden key by key from settings.json in the user's config
// directory. A missing file is normal; a malformed file or a bad value is logged and the default kept.
#pragma once

#include "engine/platform/Settings.h"

#include <filesystem>
#include <string_view>

namespace engine {

class SettingsFile {
public:
    static constexpr const char* fileName = "settings.json";

    // $XDG_CONFIG_HOME/pocket-pilots/settings.json, falling back to ~/.config.
    static std::filesystem::path defaultPath();

    static Settings load() { return load(defaultPath()); }
    static Settings load(const std::filesystem::path& file);
    // The same from text already read; `source` names it in log lines.
    static Settings parse(std::string_view text, std::string_view source);
};

} // namespace engine
