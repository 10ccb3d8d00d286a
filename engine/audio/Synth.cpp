/*
 * Computes sounds as buffers of float samples from short formulas. A generator settles the sample
 * rate, sizes the buffer, fills it frame by frame, scales the peak and wraps the result in a clip.
 * The one-shot effects also ramp both edges to zero, and do so before scaling, so the peak is
 * measured on the faded samples. The engine loop and the music skip that ramp because they shape
 * their own ends. Filters and noise generators are locals, so no state passes from one call to the
 * next.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/SeededRandom.h"

namespace engine {
namespace {

constexpr float twoPi = 2.0f * math::pi;

// The rate is a divisor in the generators, so zero must not get through.
int checkedRate(int rate) {
    if (rate > 0) return rate;
    Log::error("Synth: sample rate " + std::to_string(rate) + ", using 44100");
    return 44100;
}

// Negative lengths count as zero and the result is at least one frame, so a buffer is never empty.
// For example 0.004 s at 44100 is 176.4, giving 176.
std::size_t frameCount(float seconds, int rate) {
    const double n = std::round(static_cast<double>(std::max(seconds, 0.0f)) * rate);
    return static_cast<std::size_t>(std::max(n, 1.0));
}

// Scales the sound so its loudest sample sits at `volume`.
void normalise(std::vector<float>& s, float volume) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    // A silent buffer has no peak to divide by and stays silent.
    if (peak <= 0) return;
    const float k = std::clamp(volume, 0.0f, 1.0f) / peak;
    for (float& v : s)
        v *= k;
}

// Short ramps at both ends, so a sound never starts or stops with a click.
void fadeEdges(std::vector<float>& s, int rate, float seconds = 0.004f) {
    // Capping at half the buffer keeps the two ramps from overlapping; a one-sample buffer gets no
    // ramp.
    const std::size_t n = std::min(s.size() / 2, frameCount(seconds, rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

// A one-pole low-pass filter. Its output depends on the previous output, so each filter stage
// needs its own instance and must get its samples in order.
class OnePole {
public:
    float process(float x, float cutoff, int rate) {
        // The share of the gap closed per sample: a cutoff of 1000 Hz at 44100 gives about 0.13.
        const float a = 1.0f - std::exp(-twoPi * std::max(cutoff, 1.0f) / static_cast<float>(rate));
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
};

AudioClipPtr makeClip(const char* name, std::vector<float> samples, int rate) {
    return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

// Negative lengths count as zero here and in renderPart, so the buffer size and the note positions
// agree.
float beatsOf(const std::vector<Note>& notes) {
    float beats = 0;
    for (const Note& n : notes)
        beats += std::max(n.beats, 0.0f);
    return beats;
}

// Adds one voice's notes into `out`, each with its own attack, settle and release inside its
// own beats, so nothing rings past the end of the part.
void renderPart(std::vector<float>& out, const std::vector<Note>& notes, float beatSeconds, Waveform waveform,
                float gain, int rate) {
    double beat = 0;
    for (const Note& note : notes) {
        const double beats = std::max(note.beats, 0.0f);
        // Both ends are rounded from the running beat total, so rounding errors do not pile up and
        // a note starts where the previous one ended. At 0.5 s per beat and 44100, beat 3 starts
        // at frame 66150.
        const auto first = static_cast<std::size_t>(std::round(beat * beatSeconds * rate));
        const auto end =
            std::min(out.size(), static_cast<std::size_t>(std::round((beat + beats) * beatSeconds * rate)));
        // Advancing before the skip below lets a rest take up its time.
        beat += beats;
        if (note.midi < 0 || end <= first) continue;
        const float f = Synth::noteFrequency(note.midi);
        const float length = static_cast<float>(end - first) / static_cast<float>(rate);
        // The shares add up to half the note at most, so attack and release cannot overlap: a 0.1
        // s note gets 0.005 s and 0.03 s.
        const float attack = std::min(0.005f, length * 0.2f);
        const float release = std::min(0.04f, length * 0.3f);
        for (std::size_t i = first; i < end; ++i) {
            const float t = static_cast<float>(i - first) / static_cast<float>(rate);
            // Rises from 0 to 1, then settles towards 0.7; both formulas give 1 at t = attack, so
            // the level does not jump.
            float env = t < attack ? t / attack : 0.7f + 0.3f * std::exp(-(t - attack) / 0.08f);
            const float left = length - t;
            if (left < release) env *= left / release;
            const float phase = std::fmod(f * t, 1.0f);
            out[i] += gain * env * Synth::wave(waveform, phase);
        }
    }
}

} // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880, 57 gives 220.
float Synth::noteFrequency(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float Synth::wave(Waveform waveform, float phase) {
    // Wraps the phase into one cycle, negative values too: -0.25 becomes 0.75.
    phase -= std::floor(phase);
    switch (waveform) {
    case Waveform::Sine:
        return std::sin(twoPi * phase);
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    }
    return 0;
}

AudioClipPtr Synth::click(const ClickDesc& d) {
    const int rate = checkedRate(d.rate);
    std::vector<float> s(frameCount(d.duration, rate));
    SeededRandom noise(7);
    // A fifth of the duration, so the tone is down to e^-5, under 1%, by the end; the noise dies
    // twice as fast.
    const float tau = std::max(d.duration, 1e-3f) / 5.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        s[i] = std::sin(twoPi * d.frequency * t) * std::exp(-t / tau) +
               0.3f * noise.signedValue() * std::exp(-t / (tau * 0.5f));
    }
    fadeEdges(s, rate, 0.001f);
    normalise(s, d.volume);
    return makeClip("click", std::move(s), rate);
}

AudioClipPtr Synth::chime(const ChimeDesc& d) {
    const int rate = checkedRate(d.rate);
    std::vector<float> s(frameCount(d.duration, rate));
    constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    constexpr float amps[] = {1.0f, 0.5f, 0.35f, 0.2f};
    const float length = std::max(d.duration, 1e-3f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0;
        for (int p = 0; p < 4; ++p)
            v += amps[p] * std::sin(twoPi * d.frequency * ratios[p] * t) *
                 std::exp(-t * (4.0f + 3.0f * p) / length);
        s[i] = v;
    }
    fadeEdges(s, rate, 0.002f);
    normalise(s, d.volume);
    return makeClip("chime", std::move(s), rate);
}

AudioClipPtr Synth::whoosh(const WhooshDesc& d) {
    const int rate = checkedRate(d.rate);
    std::vector<float> s(frameCount(d.duration, rate));
    SeededRandom noise(d.seed);
    OnePole first, second;
    const auto n = static_cast<float>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float x = static_cast<float>(i) / n;
        const float swell = std::sin(math::pi * x);
        // swell runs 0, 1, 0 over the sound, so the cutoff reaches highCutoff at the middle and
        // returns towards lowCutoff.
        const float cutoff = d.lowCutoff + (d.highCutoff - d.lowCutoff) * swell * swell;
        s[i] = second.process(first.process(noise.signedValue(), cutoff, rate), cutoff, rate) *
               std::pow(swell, 1.5f);
    }
    fadeEdges(s, rate);
    normalise(s, d.volume);
    return makeClip("whoosh", std::move(s), rate);
}

AudioClipPtr Synth::engineLoop(const EngineLoopDesc& d) {
    const int rate = checkedRate(d.rate);
    const std::size_t n = frameCount(d.duration, rate);
    // Whole cycles in exactly n samples, so the tone itself wraps without a seam.
    const double cycles =
        std::max(1.0, std::round(static_cast<double>(d.frequency) * static_cast<double>(n) / rate));
    // The pitch is nudged to fit: 55 Hz over 0.5 s is 27.5 cycles, rounded to 28, which plays at
    // 56 Hz.
    const double f = cycles * rate / static_cast<double>(n);
    // Also a whole number of cycles per loop, about one for every eight of the tone.
    const double wobble = std::max(1.0, std::round(cycles / 8.0)) * rate / static_cast<double>(n);
    const std::size_t overlap = std::min(n / 4, frameCount(0.05f, rate));
    const int harmonics = std::clamp(d.harmonics, 1, 32);
    const float rough = std::clamp(d.roughness, 0.0f, 1.0f);
    SeededRandom noise(d.seed);
    OnePole rumble;
    std::vector<float> raw(n + overlap);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float tone = 0;
        for (int k = 1; k <= harmonics; ++k)
            tone += static_cast<float>(std::sin(twoPi * f * k * t + 0.7 * k)) / static_cast<float>(k);
        const float putter = 0.8f + 0.2f * static_cast<float>(std::sin(twoPi * wobble * t));
        const float grit = rumble.process(noise.signedValue(), static_cast<float>(f) * 4.0f, rate) * 4.0f;
        raw[i] = putter * (tone * (1.0f - rough) + grit * rough);
    }
    // The noise does not repeat by itself: the tail past n is faded into the start.
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    // At i = 0 the output is raw[n], the sample that follows raw[n - 1], so the noise runs on
    // across the wrap; over the overlap it moves back to raw[i].
    for (std::size_t i = 0; i < overlap; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(overlap);
        s[i] = raw[i] * k + raw[n + i] * (1.0f - k);
    }
    // No edge fade here: it would put a dip into each pass of the loop.
    normalise(s, d.volume);
    return makeClip("engine loop", std::move(s), rate);
}

AudioClipPtr Synth::melody(const MelodyDesc& d) {
    return music({.melody = d.notes,
                  .bass = {},
                  .tempo = d.tempo,
                  .melodyWaveform = d.waveform,
                  .volume = d.volume,
                  .rate = d.rate});
}

AudioClipPtr Synth::music(const MusicDesc& d) {
    const int rate = checkedRate(d.rate);
    float tempo = d.tempo;
    // Written as a negation so that NaN is caught as well.
    if (!(tempo > 0)) {
        Log::error("Synth: tempo " + std::to_string(tempo) + ", using 120");
        tempo = 120.0f;
    }
    const float beatSeconds = 60.0f / tempo;
    // The longer part sets the length, and two empty parts give a single silent frame.
    const float beats = std::max(beatsOf(d.melody), beatsOf(d.bass));
    std::vector<float> s(frameCount(beats * beatSeconds, rate));
    renderPart(s, d.melody, beatSeconds, d.melodyWaveform, 1.0f, rate);
    renderPart(s, d.bass, beatSeconds, d.bassWaveform, 0.6f, rate);
    normalise(s, d.volume);
    return makeClip(d.bass.empty() ? "melody" : "music", std::move(s), rate);
}

AudioClipPtr Synth::noiseBurst(const NoiseBurstDesc& d) {
    const int rate = checkedRate(d.rate);
    std::vector<float> s(frameCount(d.duration, rate));
    SeededRandom noise(d.seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A negative decay is held at 0, giving steady noise instead of growing noise.
        s[i] = noise.signedValue() * std::exp(-std::max(d.decay, 0.0f) * t);
    }
    fadeEdges(s, rate, 0.002f);
    normalise(s, d.volume);
    return makeClip("noise burst", std::move(s), rate);
}

AudioClipPtr Synth::explosion(const ExplosionDesc& d) {
    const int rate = checkedRate(d.rate);
    std::vector<float> s(frameCount(d.duration, rate));
    SeededRandom noise(d.seed);
    OnePole roar, body;
    const float length = std::max(d.duration, 1e-3f);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float x = t / length;
        // Falls by equal ratios from 3000 Hz towards 150: halfway through it is about 671 Hz.
        const float cutoff = 3000.0f * std::pow(150.0f / 3000.0f, x);
        const float crackle =
            body.process(roar.process(noise.signedValue(), cutoff, rate), cutoff * 1.5f, rate);
        const float f = d.thumpFrequency * (1.6f - x);
        // The pitch slides from 1.6 down to 0.6 times thumpFrequency, so the phase is summed step
        // by step; f times t would give a different pitch while f changes.
        phase += static_cast<double>(f) / rate;
        const float thump = static_cast<float>(std::sin(twoPi * phase)) * std::exp(-t * 8.0f);
        s[i] = (0.6f * crackle * 3.0f + 0.8f * thump) * std::exp(-4.0f * x);
    }
    fadeEdges(s, rate, 0.003f);
    normalise(s, d.volume);
    return makeClip("explosion", std::move(s), rate);
}

} // namespace engine
