/*
 * Finds the user's folders by trying sources in turn until one gives an absolute path. Environment
 * variables come first, and the fixed fallbacks all hang off home(), so a change there moves the
 * config, data and pictures folders together. Nothing is cached or created: each call reads the
 * environment again.
 */
#include "engine/platform/UserDirectories.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {
// Unset, empty and relative values all come back as an empty path, so callers need just one
// empty() test.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}
} // namespace

std::filesystem::path UserDirectories::home() {
    if (auto fromEnvironment = absoluteFromEnvironment("HOME"); !fromEnvironment.empty())
        return fromEnvironment;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves `found` null. The
    // strings of `entry` live in `buffer`, so the path is built before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path UserDirectories::configHome() {
    if (auto fromEnvironment = absoluteFromEnvironment("XDG_CONFIG_HOME"); !fromEnvironment.empty())
        return fromEnvironment;
    return home() / ".config";
}

std::filesystem::path UserDirectories::dataHome() {
    if (auto fromEnvironment = absoluteFromEnvironment("XDG_DATA_HOME"); !fromEnvironment.empty())
        return fromEnvironment;
    return home() / ".local" / "share";
}

} // namespace engine

namespace engine {

std::filesystem::path UserDirectories::picturesHome() {
    if (auto fromEnvironment = absoluteFromEnvironment("XDG_PICTURES_DIR"); !fromEnvironment.empty())
        return fromEnvironment;
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Bilder".
    std::ifstream dirs(configHome() / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (const auto quote = value.find('"'); quote != std::string::npos) value.resize(quote);
        // For "$HOME/Bilder" substr(5) leaves "/Bilder"; relative_path drops the slash, since
        // joining an absolute path would replace home() altogether.
        if (value.rfind("$HOME", 0) == 0) return home() / std::filesystem::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return home() / "Pictures";
}

} // namespace engine
