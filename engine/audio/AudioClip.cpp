/*
 * Builds clips from silence or from given samples, and keeps the sample count an exact multiple of
 * the channel count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency) {
    // Must come before the sizing, where a negative channel count would convert to a huge unsigned
    // number.
    checkFormat();
    samples_.assign(frames * static_cast<std::size_t>(channels_), 0.0f);
    frames_ = frames;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    checkFormat();
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    // Seven stereo samples make 3 frames, so the seventh sample is cut off.
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

void AudioClip::checkFormat() {
    if (channels_ < 1) {
        Log::error("AudioClip '" + name_ + "': " + std::to_string(channels_) + " channels, using 1");
        channels_ = 1;
    }
    if (frequency_ < 1) {
        Log::error("AudioClip '" + name_ + "': sample rate " + std::to_string(frequency_) + ", using 44100");
        frequency_ = 44100;
    }
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples_)
        p = std::max(p, std::abs(s));
    return p;
}

} // namespace engine
