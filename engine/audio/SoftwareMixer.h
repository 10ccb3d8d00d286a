// Adds the voices into a block: linear resampling for pitch and clip rate, volume, distance
// fall-off and left-right panning for placed sounds, and the listener volume over all.
// The desktop build feeds its blocks to the sound device.
#pragma once

#include "engine/audio/Mixer.h"

namespace engine {

class SoftwareMixer : public Mixer {
public:
    explicit SoftwareMixer(int rate = 48000, int channels = 2) : rate_(rate), channels_(channels) {}
    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    void mix(const MixInput& input, float* out, int frames, int channels, int rate) override;

    // Left and right gains of a voice heard from the listener.
    static Vec2 gains(const Voice& voice, const MixInput& input);

private:
    int rate_;
    int channels_;
};

} // namespace engine
