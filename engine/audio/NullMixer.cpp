/*
 * Fills the block with silence and advances each voice by the block's length: 800 frames at 48000
 * Hz are 1/60 s.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>

namespace engine {

void NullMixer::mix(const MixInput& input, float* out, int frames, int channels, int rate) {
    if (frames <= 0 || rate <= 0) return;
    if (out)
        std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(std::max(channels, 0)),
                    0.0f);
    const double seconds = static_cast<double>(frames) / rate;
    for (Voice* v : input.voices)
        v->advance(seconds);
}

} // namespace engine
