// Reads Settings: the built-in defaults, overridden key by key from settings.json in the user's config
// directory. A missing file is normal; a malformed file or a bad value is logged and the default kept.
#pragma once

#include "engine/platform/Settings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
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

    // Sets one key from outside a file (the address of a browser's page, SettingsQuery) with the same
    // checks as a file's value; nothing is logged. Refused: `expected` says what the key takes.
    enum class Applied { Set, UnknownKey, Refused };
    static Applied apply(Settings& settings, std::string_view key, const nlohmann::json& value,
                         std::string* expected = nullptr);
};

} // namespace engine
