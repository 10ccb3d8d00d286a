// One sound being played: a clip, where playback stands in it, and how it is heard. Sources
// own their voices; the mixer reads them and moves them on.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

struct Voice {
    AudioClipPtr clip;
    // In clip frames; fractional because pitch resamples.
    double position = 0;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    // Set when a non-looping voice reaches the end of its clip.
    bool finished = false;

    // 0 plays the same everywhere, 1 is fully placed at `worldPosition`.
    float spatialBlend = 0.0f;
    Vec3 worldPosition{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Moves playback on by `seconds` of output time, times the pitch: a looping voice wraps,
    // any other stops at the end of its clip.
    void advance(double seconds);
    // Playback time in seconds within the clip.
    double time() const;
};

} // namespace engine
