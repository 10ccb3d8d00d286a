// What the desktop window remembers between runs (for now: whether it was full screen), in
// window.json beside the settings in the user's config directory. The game's settings.json is
// the player's to edit and is never written; this file is ours. A missing file gives the
// defaults; a damaged one is logged and the defaults kept.
#pragma once

#include <filesystem>

namespace engine {

struct WindowSettings {
    bool fullscreen = false;

    static std::filesystem::path defaultPath();
    static WindowSettings load(const std::filesystem::path& file);
    // False, with a logged error, when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};

} // namespace engine
