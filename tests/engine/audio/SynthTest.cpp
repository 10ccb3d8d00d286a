// Synthesised sounds: their lengths, that they are audible and identical run to run, and
// that the looping ones have no seam.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {

// Builds sounds from their descriptors and judges them by measuring the samples, without a host or
// a mixer. This function measures loudness over a whole clip, while the one below finds the
// steepest step, which serves as the yardstick for the jump where a loop wraps. The short tune is
// shared by the melody and music checks, and its length in beats explains the expected durations.
double rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.data())
        sum += static_cast<double>(s) * s;
    // A clip without samples would give 0 / 0 here, and the resulting NaN fails the loudness check
    // instead of passing it.
    return std::sqrt(sum / static_cast<double>(c.data().size()));
}

// The largest jump between neighbouring samples.
float largestStep(const AudioClip& c) {
    float worst = 0;
    for (std::size_t i = 1; i < c.frames(); ++i)
        worst = std::max(worst, std::abs(c.sample(i) - c.sample(i - 1)));
    return worst;
}

// Pairs of note number and length in beats, with -1 for a rest. They add up to 3 beats, which is
// 1.5 s at tempo 120.
const std::vector<Note> tune = {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {-1, 0.5f}, {84, 1.0f}};

TEST(SynthTest, EverySoundHasItsLengthIsAudibleAndIsTheSameEachTime) {
    struct Case {
        std::string name;
        // A function rather than a finished clip, so the loop can build the sound twice and
        // compare the results.
        std::function<AudioClipPtr()> make;
        double seconds;
        float volume;
    };
    const Case cases[] = {
        {"click", [] { return Synth::click({.duration = 0.05f}); }, 0.05, 0.8f},
        {"chime", [] { return Synth::chime({.frequency = 660, .duration = 1.5f, .volume = 0.5f}); }, 1.5,
         0.5f},
        {"whoosh", [] { return Synth::whoosh({.duration = 0.8f, .rate = 22050}); }, 0.8, 0.7f},
        {"engine loop", [] { return Synth::engineLoop({.frequency = 60, .duration = 0.5f}); }, 0.5, 0.6f},
        {"jingle", [] { return Synth::melody({.notes = tune, .tempo = 120}); }, 1.5, 0.5f},
        {"music",
         [] {
             // The bass lasts 4 beats and the tune 3, so the longer part sets the length: 2 s at
             // tempo 120.
             return Synth::music({.melody = tune, .bass = {{48, 2}, {43, 2}}, .tempo = 120});
         },
         2.0, 0.5f},
        {"noise burst", [] { return Synth::noiseBurst({.duration = 0.25f}); }, 0.25, 0.7f},
        {"explosion", [] { return Synth::explosion({.duration = 1.2f}); }, 1.2, 0.9f},
    };
    for (const Case& c : cases) {
        AudioClipPtr a = c.make();
        AudioClipPtr b = c.make();
        ASSERT_EQ(a->channels(), 1) << c.name;
        // Uses the clip's own rate, since they are not all alike: the whoosh has 0.8 * 22050 =
        // 17640 frames.
        EXPECT_EQ(a->frames(), static_cast<std::size_t>(std::lround(c.seconds * a->frequency()))) << c.name;
        EXPECT_NEAR(a->length(), c.seconds, 1e-4) << c.name;
        EXPECT_NEAR(a->peak(), c.volume, 1e-4f) << c.name << " peaks at its volume";
        EXPECT_GT(rms(*a), 0.02) << c.name << " is not silent";
        for (float s : a->data())
            ASSERT_TRUE(std::isfinite(s)) << c.name;
        // An exact comparison of the samples, so noise must come from the descriptor's seed and
        // not from shared random state.
        EXPECT_EQ(a->data(), b->data()) << c.name << " differs between runs";
    }
}

TEST(SynthTest, SeedsChangeTheNoiseButNotItsLength) {
    auto a = Synth::explosion({.seed = 1});
    auto b = Synth::explosion({.seed = 2});
    EXPECT_EQ(a->frames(), b->frames());
    EXPECT_NE(a->data(), b->data());
    EXPECT_NE(Synth::whoosh({.seed = 3})->data(), Synth::whoosh({.seed = 4})->data());
}

TEST(SynthTest, LoopingSoundsJoinTheirEndToTheirStart) {
    // 47 Hz for 0.77 s is 36.19 cycles. A plain tone cut there would stop part way through a cycle
    // and jump at the wrap.
    auto loop = Synth::engineLoop({.frequency = 47, .duration = 0.77f, .roughness = 0.3f});
    const float seam = std::abs(loop->sample(0) - loop->sample(loop->frames() - 1));
    EXPECT_LE(seam, largestStep(*loop) * 1.01f) << "wrapping is no bigger a jump than any inside the loop";

    auto music = Synth::music({.melody = tune, .bass = {{36, 4}}, .tempo = 100});
    EXPECT_NEAR(music->sample(0), 0.0f, 0.02f);
    EXPECT_NEAR(music->sample(music->frames() - 1), 0.0f, 0.02f) << "every note has faded by the end";
    // The rest in the tune is silent apart from the bass underneath.
    auto solo = Synth::melody({.notes = tune, .tempo = 120});
    const std::size_t restMiddle = solo->frames() * 7 / 12; // 1.75 beats of 3, inside the rest
    // The rest covers beats 1.5 to 2. Exact silence in its middle means the note before it does
    // not ring on.
    EXPECT_FLOAT_EQ(solo->sample(restMiddle), 0.0f);
    // Notes use MIDI numbering, where 69 is the A at 440 Hz. Twelve steps up is an octave, which
    // doubles the frequency.
    EXPECT_NEAR(Synth::noteFrequency(69), 440.0f, 1e-3f);
    EXPECT_NEAR(Synth::noteFrequency(81), 880.0f, 1e-2f);
}

} // namespace
