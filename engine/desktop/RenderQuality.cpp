/*
 * Maps a level to its settings; any level other than Fast gets the Smooth values.
 */
#include "engine/desktop/RenderQuality.h"

namespace engine {

RenderQuality RenderQuality::of(QualityLevel level) {
    if (level == QualityLevel::Fast) return {.samples = 1, .edgeFilter = true, .shadowSize = 1024};
    return {.samples = 4, .edgeFilter = false, .shadowSize = 2048};
}

} // namespace engine
