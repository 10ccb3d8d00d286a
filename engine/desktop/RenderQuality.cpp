#include "engine/desktop/RenderQuality.h"

namespace engine {

RenderQuality RenderQuality::of(QualityLevel level) {
    if (level == QualityLevel::Fast) return {.samples = 1, .edgeFilter = true, .shadowSize = 1024};
    return {.samples = 4, .edgeFilter = false, .shadowSize = 2048};
}

const char* qualityName(QualityLevel level) {
    return level == QualityLevel::Fast ? "fast" : "smooth";
}

std::optional<QualityLevel> qualityNamed(std::string_view name) {
    if (name == "fast") return QualityLevel::Fast;
    if (name == "smooth") return QualityLevel::Smooth;
    return std::nullopt;
}

} // namespace engine
