// The picture's quality as the game sees it: the level the window draws at (Fast or Smooth), and
// the player's choice of it from the game's own menus. The desktop loop reports the level in use
// here and applies a choice on its next turn (and remembers it); without a window nothing reads
// it. Names as the settings file and the command line spell them: "fast" and "smooth".
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/HostService.h"

namespace engine {

enum class QualityLevel { Fast, Smooth };

const char* qualityName(QualityLevel level);
std::optional<QualityLevel> qualityNamed(std::string_view name);

class GraphicsQuality : public HostService {
public:
    QualityLevel level() const { return level_; }
    // The window tells the level it draws at.
    void setLevel(QualityLevel level) { level_ = level; }
    // The player picks a level: in use from the next frame on, and kept for later runs.
    void choose(QualityLevel level) {
        level_ = level;
        chosen_ = level;
    }
    // The choice made since the last call, if any (the desktop loop applies it).
    std::optional<QualityLevel> takeChoice() {
        const std::optional<QualityLevel> chosen = chosen_;
        chosen_.reset();
        return chosen;
    }

private:
    QualityLevel level_ = QualityLevel::Smooth;
    std::optional<QualityLevel> chosen_;
};

} // namespace engine
