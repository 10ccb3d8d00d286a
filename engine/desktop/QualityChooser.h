// Picks the quality level that holds 60 frames a second on this machine, from the render time of
// the first frames that draw a 3D scene (the GL finished, the wait for the display left out).
// It starts from the level remembered from the last run. A level whose median frame is over the
// budget steps down to Fast, and that is final; a Fast level so far under the budget that Smooth
// should fit too tries Smooth once, measured the same way. The first frames of a level are left
// out: they upload meshes and textures.
#pragma once

#include <vector>

#include "engine/desktop/RenderQuality.h"

namespace engine {

struct QualityChooserOptions {
    // The render time one frame may take, leaving the rest of 16.7 ms to the game and the display.
    double budgetMs = 14.0;
    int skipFrames = 8;
    int sampleFrames = 24;
    // Fast tries Smooth when its median is under this share of the budget (four samples and the
    // larger shadow map cost about twice what Fast does on software GL).
    double tryUpBelow = 0.4;
};

class QualityChooser {
public:
    explicit QualityChooser(QualityLevel start, QualityChooserOptions options = {});

    // A frame that drew a 3D scene took `ms` to render. True when the level changed with it.
    bool addFrame(double ms);
    QualityLevel level() const { return level_; }
    // Done measuring: the level stays as it is.
    bool settled() const { return settled_; }

private:
    QualityChooserOptions options_;
    QualityLevel level_;
    bool triedUp_ = false;
    bool settled_ = false;
    int seen_ = 0;
    std::vector<double> samples_;
};

} // namespace engine
