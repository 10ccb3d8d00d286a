// The picture's quality levels and what each costs the GL: Smooth multisamples the 3D scene
// four times and draws the sun's shadows from a 2048-texel map with four filtered taps; Fast
// draws one sample with the edge filter over it and a 1024-texel map with one filtered tap (a
// texel twice the size, so the shadow's soft edge stays about as wide). Either way the UI is
// drawn single-sampled over the scene.
#pragma once

#include "engine/render/GraphicsQuality.h"

namespace engine {

struct RenderQuality {
    int samples = 4;
    bool edgeFilter = false;
    int shadowSize = 2048;

    static RenderQuality of(QualityLevel level);
    bool operator==(const RenderQuality&) const = default;
};

} // namespace engine
