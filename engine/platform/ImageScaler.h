// Shrinks a decoded picture to fit a box, averaging the source pixels each target pixel covers, so a
// large download is kept only at the size it is drawn. Runs on the worker thread with the decode.
#pragma once

#include "engine/render/Texture.h"

namespace engine {

class ImageScaler {
public:
    // `texture` itself when it fits within maxWidth x maxHeight already (or either bound is 0);
    // otherwise a new texture as large as fits, in the source's proportions, at least 1 x 1.
    static TexturePtr fitWithin(const TexturePtr& texture, int maxWidth, int maxHeight);
};

} // namespace engine
