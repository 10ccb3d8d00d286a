// A sound in memory: interleaved float samples in -1..1, a sample rate and a channel count.
// The game makes its clips in code (see Synth) rather than loading files.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip of `frames` frames of silence. A channel count below 1 or a rate below 1 is a
    // programming fault: it is logged and replaced by 1 channel or 44100 Hz.
    AudioClip(std::string name, std::size_t frames, int channels = 1, int frequency = 44100);
    // Takes interleaved samples; a trailing partial frame is dropped.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    // Samples per channel.
    std::size_t frames() const { return frames_; }
    // Seconds at normal pitch.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }

    const std::vector<float>& data() const { return samples_; }
    std::vector<float>& mutableData() { return samples_; }
    float sample(std::size_t frame, int channel = 0) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }
    // The largest absolute sample.
    float peak() const;

private:
    void checkFormat();

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    std::size_t frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
