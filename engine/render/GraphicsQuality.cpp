/*
 * Converts between quality levels and their exact, case-sensitive names; an unknown name such as
 * "Fast" gives no level.
 */
#include "engine/render/GraphicsQuality.h"

namespace engine {

const char* qualityName(QualityLevel level) {
    return level == QualityLevel::Fast ? "fast" : "smooth";
}

std::optional<QualityLevel> qualityNamed(std::string_view name) {
    if (name == "fast") return QualityLevel::Fast;
    if (name == "smooth") return QualityLevel::Smooth;
    return std::nullopt;
}

} // namespace engine
