/*
 * Steps a voice's playback position through its clip, in frames, and converts it back to seconds.
 */
#include "engine/audio/Voice.h"

#include <cmath>

namespace engine {

void Voice::advance(double seconds) {
    if (!clip || finished) return;
    const auto frames = static_cast<double>(clip->frames());
    if (frames <= 0) {
        finished = !loop;
        return;
    }
    position += seconds * clip->frequency() * static_cast<double>(pitch);
    if (position < frames) return;
    if (loop) {
        // Keeps the overshoot: 1030 in a 1000-frame clip becomes 30.
        position = std::fmod(position, frames);
    } else {
        position = frames;
        finished = true;
    }
}

double Voice::time() const {
    return clip ? position / clip->frequency() : 0.0;
}

} // namespace engine
