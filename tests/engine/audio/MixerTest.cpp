// The software mixer's samples and placement, and that it moves voices exactly as the
// headless null mixer does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SoftwareMixer.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Mixes clips whose sample values rise steadily, so an output value tells which clip frame was
// read. Most tests build voices by hand and call the mixer directly; mix both fills the output
// buffer and moves each voice's position on, so a voice carries its state from one call to the
// next. The last test goes through a host instead, comparing playback times under its default
// mixer with those under the software mixer, and then looks at the block mixed for a frame.
AudioClipPtr ramp(std::size_t frames, int rate) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<AudioClip>("ramp", std::move(s), 1, rate);
}

TEST(SoftwareMixerTest, AnUnplacedClipAtItsOwnRateComesOutSampleForSample) {
    auto clip = ramp(1000, 48000);
    Voice v;
    v.clip = clip;
    v.volume = 0.5f;
    Voice* voices[] = {&v};
    SoftwareMixer mixer;
    // Two interleaved channels: frame i has its left sample at 2 * i and its right one at 2 * i +
    // 1.
    std::vector<float> out(2 * 400);
    mixer.mix({.voices = voices, .volume = 0.8f}, out.data(), 400, 2, 48000);
    for (int i = 0; i < 400; ++i) {
        // The factor 0.4 is the voice volume 0.5 times the overall volume 0.8.
        ASSERT_NEAR(out[2 * i], clip->sample(i) * 0.4f, 1e-6f) << i;
        ASSERT_NEAR(out[2 * i + 1], clip->sample(i) * 0.4f, 1e-6f) << i;
    }
    // The position counts clip frames. At equal rates and pitch 1 it moves by one for each output
    // frame.
    EXPECT_NEAR(v.position, 400.0, 1e-9);

    // Half pitch reads the clip at half speed, interpolating between samples.
    Voice slow;
    slow.clip = clip;
    slow.pitch = 0.5f;
    Voice* one[] = {&slow};
    mixer.mix({.voices = one}, out.data(), 100, 2, 48000);
    // Output frame 51 reads the clip at 25.5, halfway between samples 25 and 26. After 100 output
    // frames the position is 50.
    EXPECT_NEAR(out[2 * 51], (clip->sample(25) + clip->sample(26)) * 0.5f, 1e-6f);
    EXPECT_NEAR(slow.position, 50.0, 1e-9);
}

TEST(SoftwareMixerTest, ClipEndsLoopsAndBlocksAddUp) {
    auto clip = ramp(100, 48000);
    Voice once, looped;
    once.clip = looped.clip = clip;
    looped.loop = true;
    // Starting at 90, the voice wraps after ten frames. By the end it has gone to 240, which is 40
    // in a clip of 100 frames.
    looped.position = 90;
    Voice* voices[] = {&once, &looped};
    SoftwareMixer mixer(48000, 1);
    std::vector<float> out(150);
    mixer.mix({.voices = voices}, out.data(), 150, 1, 48000);
    EXPECT_TRUE(once.finished);
    EXPECT_FALSE(looped.finished);
    EXPECT_NEAR(looped.position, 40.0, 1e-9);
    // Frame 20: the first voice at 20, the looped one wrapped from 110 to 10.
    EXPECT_NEAR(out[20], clip->sample(20) + clip->sample(10), 1e-6f);
    // Past the end of the first clip only the looped voice sounds.
    EXPECT_NEAR(out[120], clip->sample(10), 1e-6f);
}

TEST(SoftwareMixerTest, PlacedSoundsPanAndFadeWithDistance) {
    auto clip = std::make_shared<AudioClip>("dc", std::vector<float>(480, 1.0f), 1, 48000);
    MixInput input;
    Voice v;
    v.clip = clip;
    v.spatialBlend = 1;
    v.minDistance = 1;
    v.maxDistance = 50;
    input.listenerRotation = math::euler(0, 90, 0); // facing +x, so the right ear points to -z

    v.worldPosition = {0, 0, -4};
    // The gain's x is the left ear and y the right one. At 4 m with a minimum distance of 1 m the
    // loudness is 1/4, and the direction puts all of it on the right.
    Vec2 g = SoftwareMixer::gains(v, input);
    EXPECT_NEAR(g.y, 0.25f, 1e-5f) << "inverse distance from 1 m";
    EXPECT_NEAR(g.x, 0.0f, 1e-5f) << "fully to the right";
    v.worldPosition = {2, 0, 0};
    // At 2 m the loudness is 1/2. A centred sound reaches both ears with that full value rather
    // than splitting it between them.
    g = SoftwareMixer::gains(v, input);
    EXPECT_NEAR(g.x, 0.5f, 1e-5f);
    EXPECT_NEAR(g.y, 0.5f, 1e-5f) << "straight ahead is centred";
    v.worldPosition = {0, 0, 60};
    EXPECT_EQ(SoftwareMixer::gains(v, input), Vec2(0, 0)) << "silent past the max distance";
    // The voice is still 60 m away, so the gain of 1 shows that the distance is ignored too.
    v.spatialBlend = 0;
    EXPECT_EQ(SoftwareMixer::gains(v, input), Vec2(1, 1)) << "unplaced sounds ignore the listener";
}

TEST(MixerTest, TheHostMixesEachFrameAndBothMixersMoveSourcesAlike) {
    // Builds the same scene in a host of its own on each call, so the two runs share no state and
    // differ in the mixer alone.
    auto run = [](bool heard) {
        TestHost host;
        Audio& audio = host.service<Audio>();
        if (heard) audio.setMixer(std::make_unique<SoftwareMixer>());
        Object& ears = host.createObject("camera");
        ears.addComponent<AudioListener>();
        auto clip = ramp(44100, 44100);
        // This source loops and is placed 3 m from the listener, while b is unplaced and plays
        // once. Placement may change what is heard but not how far playback gets.
        auto& a = host.createObject("a").addComponent<AudioSource>(
            AudioSourceDesc{.clip = clip, .pitch = 1.3f, .loop = true, .spatialBlend = 1.0f});
        auto& b =
            host.createObject("b").addComponent<AudioSource>(AudioSourceDesc{.clip = clip, .pitch = 0.7f});
        a.transform().setPosition({3, 0, 0});
        // 45 frames are 0.75 s. In a clip of one second that brings a to 0.975, just short of its
        // wrap, and b to 0.525.
        host.advanceFrames(45);
        return std::pair{a.time(), b.time()};
    };
    const auto silent = run(false);
    const auto heard = run(true);
    EXPECT_NEAR(silent.first, std::fmod(0.75f * 1.3f, 1.0f), 1e-4f);
    EXPECT_NEAR(silent.second, 0.75f * 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(silent.first, heard.first);
    EXPECT_FLOAT_EQ(silent.second, heard.second);

    TestHost host;
    Audio& audio = host.service<Audio>();
    audio.setMixer(std::make_unique<SoftwareMixer>(48000, 2));
    host.createObject("speaker").addComponent<AudioSource>(AudioSourceDesc{.clip = ramp(48000, 48000)});
    host.advanceFrames(1);
    // Asserted rather than expected, because the checks below index into the block.
    ASSERT_EQ(audio.lastBlock().size(), 2u * 800) << "a 60th of a second at 48 kHz, two channels";
    // The ramp starts at 0, so the block's last frame is looked at, where the clip has risen above
    // silence.
    EXPECT_GT(audio.lastBlock()[2 * 799], 0.0f);
    audio.setVolume(0);
    host.advanceFrames(1);
    EXPECT_FLOAT_EQ(audio.lastBlock()[2 * 799], 0.0f) << "listener volume 0 silences everything";
}

} // namespace
