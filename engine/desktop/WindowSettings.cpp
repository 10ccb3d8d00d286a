/*
 * Reads and writes the settings as one small JSON object. Loading starts from the defaults and
 * takes each value on its own, so one bad entry does not cost the others. Saving writes the keys
 * that loading looks for, with an unset quality in a form that loads back as unset.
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
    // With exceptions off, broken or empty text gives a discarded value instead of throwing.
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
    // Gives none silently when the key is absent or holds an allowed "auto", and none with a
    // logged error for an unknown name or another kind of value.
    auto level = [&](const char* key, bool autoAllowed) -> std::optional<QualityLevel> {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        if (it->is_string()) {
            const std::string name = it->get<std::string>();
            if (const auto found = qualityNamed(name)) return found;
            if (autoAllowed && name == "auto") return std::nullopt;
        }
        Log::error(std::string("WindowSettings: \"") + key + "\" in \"" + file.string() + "\" is not " +
                   (autoAllowed ? "\"fast\", \"smooth\" or \"auto\"" : "\"fast\" or \"smooth\""));
        return std::nullopt;
    };
    out.measuredQuality = level("quality", false);
    out.chosenQuality = level("graphics", true);
    return out;
}

bool WindowSettings::save(const std::filesystem::path& file) const {
    std::error_code error;
    // The error code keeps this from throwing; a directory that could not be made shows up below
    // as a stream that did not open.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    nlohmann::json json{{"fullscreen", fullscreen}, {"graphics", chosenQuality ? qualityName(*chosenQuality) : "auto"}};
    // Left out when none, because loading would log "auto" here as an error.
    if (measuredQuality) json["quality"] = qualityName(*measuredQuality);
    if (!out || !(out << json.dump(2) << "\n")) {
        Log::error("WindowSettings: cannot write \"" + file.string() + "\"; the window will not remember its settings");
        return false;
    }
    return true;
}

} // namespace engine
