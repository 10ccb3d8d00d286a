// How much sound waits at the device: the queue policy's decisions, and the device itself where
// SDL can open one (its dummy driver plays into nothing at the real pace).
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopAudio.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

TEST(AudioQueuePolicyTest, TheQueueSettlesNearItsTargetAndNeverRunsLong) {
    const AudioQueuePolicy p = AudioQueuePolicy::forRate(44100);
    EXPECT_EQ(p.targetFrames, 2646);
    EXPECT_EQ(p.lowFrames, 882);
    EXPECT_EQ(p.highFrames, 11025);
    struct Case {
        int queued, block, silence;
        bool queue;
    };
    const Case cases[] = {
        {0, 735, 1911, true},    // starting: silence up front so the first block is not starved
        {500, 735, 1411, true},  // a stall drained it: refilled to the target
        {881, 735, 1030, true},  // just under the refill mark
        {882, 735, 0, true},     // at it: left alone
        {2646, 735, 0, true},    // steady state
        {0, 4000, 0, true},      // a long frame's block alone makes up the target
        {10000, 1025, 0, true},  // exactly at the cap still goes
        {10000, 1026, 0, false}, // past it, the block is left out rather than lag the picture
        {0, 20000, 0, false},    // a block longer than the cap on its own
        {100, -5, 2546, true},   // a nonsense block size counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "queued " << c.queued << ", block " << c.block);
        const AudioQueuePlan plan = p.plan(c.queued, c.block);
        EXPECT_EQ(plan.silenceFrames, c.silence);
        EXPECT_EQ(plan.queueBlock, c.queue);
    }
}

TEST(DesktopAudioTest, WithoutADeviceTheGameRunsSilentOnTheNullMixer) {
    testsupport::TestHost host;
    EXPECT_FALSE(DesktopAudio::install(host, AudioDeviceDesc{.driver = "no-such-sound-system"}));
    EXPECT_NE(dynamic_cast<NullMixer*>(&host.service<Audio>().mixer()), nullptr);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "DesktopAudio: no sound device"));
    host.advanceFrames(3);
}

TEST(DesktopAudioTest, MixedBlocksAreQueuedToTheDevice) {
    testsupport::TestHost host;
    if (!DesktopAudio::install(host, AudioDeviceDesc{.driver = "dummy"}))
        GTEST_SKIP() << "SDL's dummy sound driver is not available here";
    auto* device = dynamic_cast<DesktopAudio*>(&host.service<Audio>().mixer());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->rate(), 44100);
    EXPECT_EQ(device->driver(), "dummy");

    Object& speaker = host.createObject("Speaker");
    auto& source =
        speaker.addComponent<AudioSource>(AudioSourceDesc{.clip = Synth::chime(), .playOnAwake = true});
    host.advanceFrames(1);
    const auto& block = host.service<Audio>().lastBlock();
    ASSERT_EQ(block.size(), 735u * 2);
    // The dummy device eats its queue at the real pace, so only its upper bound is certain.
    const AudioQueuePolicy policy = AudioQueuePolicy::forRate(44100);
    EXPECT_EQ(device->queuedBlocks(), 1);
    EXPECT_EQ(device->droppedBlocks(), 0);
    EXPECT_LE(device->queuedFrames(), policy.highFrames);
    EXPECT_GT(source.time(), 0.0f) << "the voice moved on with the block";

    // A frame far longer than the queue may hold: the voices still move on, the block is dropped.
    const float before = source.time();
    host.service<Audio>().mix(20000);
    EXPECT_NEAR(source.time() - before, 20000.0f / 44100.0f, 1e-3f);
    EXPECT_EQ(device->droppedBlocks(), 1);
    EXPECT_EQ(device->queuedBlocks(), 1);
    EXPECT_LE(device->queuedFrames(), policy.highFrames);
}

} // namespace
