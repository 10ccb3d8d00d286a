// The headless mixer: silence out, but every voice moves on exactly as it would when heard,
// so playback times, clip ends and loops behave the same with or without a sound device.
#pragma once

#include "engine/audio/Mixer.h"

namespace engine {

class NullMixer : public Mixer {
public:
    void mix(const MixInput& input, float* out, int frames, int channels, int rate) override;
};

} // namespace engine
