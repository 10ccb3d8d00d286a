// Turns the playing voices into sound. The host mixes once a frame on the main thread, one
// block as long as the frame's real time: the desktop build queues each block to the sound
// device; headless, the null mixer only moves the voices on.
#pragma once

#include <span>

#include "engine/audio/Voice.h"
#include "engine/core/Math.h"

namespace engine {

// What one block is mixed from.
struct MixInput {
    std::span<Voice* const> voices;
    // Where the sound is heard from (the audio listener, or the origin without one).
    Vec3 listenerPosition{0, 0, 0};
    Quat listenerRotation{1, 0, 0, 0};
    // The listener volume, 0..1, over everything.
    float volume = 1.0f;
};

class Mixer {
public:
    virtual ~Mixer() = default;
    // The format blocks are mixed in.
    virtual int rate() const { return 48000; }
    virtual int channels() const { return 2; }
    // Writes `frames` interleaved frames of `channels` samples at `rate` into `out`
    // (overwriting it) and advances every voice by frames / rate seconds.
    virtual void mix(const MixInput& input, float* out, int frames, int channels, int rate) = 0;
};

} // namespace engine
