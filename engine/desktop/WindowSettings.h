// What the desktop window remembers between runs, in window.json beside the settings in the
// user's config directory: whether it was full screen, the picture's quality the game measured
// ("quality": "fast" or "smooth"), and the player's own choice of it ("graphics": "fast",
// "smooth", or "auto" to go by the measurement). The game's settings.json is the player's to
// edit and is never written; this file is ours. A missing file gives the defaults; a damaged
// one, or a value of the wrong kind, is logged and the defaults kept.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/desktop/RenderQuality.h"

namespace engine {

struct WindowSettings {
    bool fullscreen = false;
    // What the start-up measurement picked last time (none yet: it measures from Smooth).
    std::optional<QualityLevel> measuredQuality;
    // The player's choice; none: the measurement decides.
    std::optional<QualityLevel> chosenQuality;

    static std::filesystem::path defaultPath();
    static WindowSettings load(const std::filesystem::path& file);
    // False, with a logged error, when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};

} // namespace engine
