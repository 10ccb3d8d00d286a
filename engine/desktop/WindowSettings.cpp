/*
 * Reads and writes the window's remembered state as a small JSON object. Loading starts from the
 * defaults and replaces a value only when the file holds one of the right type, so each failure
 * still returns usable settings. Neither direction reports file or syntax errors by throwing;
 * problems go to the log.
 */
#include "engine/desktop/WindowSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/UserDirectories.h"

namespace engine {

std::filesystem::path WindowSettings::defaultPath() {
    return UserDirectories::configHome() / UserDirectories::appFolder / "window.json";
}

WindowSettings WindowSettings::load(const std::filesystem::path& file) {
    WindowSettings out;
    std::ifstream in(file);
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off, so bad syntax comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::error("WindowSettings: \"" + file.string() + "\" is not a JSON object; the window starts as usual");
        return out;
    }
    if (auto it = json.find("fullscreen"); it != json.end()) {
        if (it->is_boolean())
            out.fullscreen = it->get<bool>();
        else
            Log::error("WindowSettings: \"fullscreen\" in \"" + file.string() + "\" is not true or false");
    }
    return out;
}

bool WindowSettings::save(const std::filesystem::path& file) const {
    std::error_code error;
    // The error is not examined: if the directory is missing, opening the file fails and is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    if (!out || !(out << nlohmann::json{{"fullscreen", fullscreen}}.dump(2) << "\n")) {
        Log::error("WindowSettings: cannot write \"" + file.string() + "\"; the window will not remember full screen");
        return false;
    }
    return true;
}

} // namespace engine
