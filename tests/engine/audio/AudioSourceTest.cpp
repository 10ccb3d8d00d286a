// Playback time of audio sources: real time times pitch, the global pause, loops, clip ends
// and one-shots.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Plays clips of a constant value through audio sources, advances the host at 60 frames a second
// and reads back playback times, playing states and voice counts. The number of frames serves as
// the clock: 30 frames are half a second of real time, and a source moves on by that time
// multiplied by its pitch. Sources made by the fixture wait for play, so a test chooses the frame
// they start on, and they live in the fixture's host for the length of the test.
AudioClipPtr tone(float seconds, int rate = 44100) {
    auto clip = std::make_shared<AudioClip>("tone", static_cast<std::size_t>(seconds * rate), 1, rate);
    for (std::size_t i = 0; i < clip->frames(); ++i)
        clip->mutableData()[i] = 0.5f;
    return clip;
}

struct AudioSourceTest : ::testing::Test {
    TestHost host;
    // Each call makes a new object, so several sources can play side by side in one test. Play on
    // awake is switched off here; the test of that option builds its source itself.
    AudioSource& source(AudioClipPtr clip, bool loop = false, float pitch = 1.0f) {
        return host.createObject("speaker").addComponent<AudioSource>(
            AudioSourceDesc{.clip = std::move(clip), .pitch = pitch, .loop = loop, .playOnAwake = false});
    }
    // Seconds of frames until the source stops, at 60 frames a second.
    double secondsUntilStopped(AudioSource& s, double limit = 10) {
        // The limit bounds the loop: a source that does not stop gives the limit back, 10 seconds
        // after 600 frames, instead of hanging the test.
        int frames = 0;
        while (s.isPlaying() && frames < limit * 60) {
            host.advanceFrames(1);
            ++frames;
        }
        return frames / 60.0;
    }
};

TEST_F(AudioSourceTest, PitchScalesHowLongAClipPlays) {
    const struct {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 1.0}, {0.5f, 2.0}, {2.0f, 0.5}, {1.5f, 2.0 / 3.0}};
    // The expected time is the clip length divided by the pitch, so one second at pitch 1.5 lasts
    // 2/3 of a second.
    for (const auto& c : cases) {
        AudioSource& s = source(tone(1.0f), false, c.pitch);
        s.play();
        EXPECT_TRUE(s.isPlaying());
        // The end is noticed at a frame boundary, hence a tolerance of one and a half frames.
        EXPECT_NEAR(secondsUntilStopped(s), c.seconds, 1.5 / 60) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(s.time(), 0.0f) << "a clip that ended rewinds";
    }
}

TEST_F(AudioSourceTest, PlaybackTimeFollowsRealTimeTimesPitchNotGameTime) {
    AudioSource& s = source(tone(5.0f), false, 0.5f);
    s.play();
    host.time().setTimeScale(0); // the game is paused, its music is not
    // 60 frames are one real second, which at pitch 0.5 moves playback by 0.5 s.
    host.advanceFrames(60);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.setPitch(2.0f);
    // Half a second at pitch 2 adds 1 s to the 0.5 s already played. The new pitch applies from
    // here on and does not rescale the time reached.
    host.advanceFrames(30);
    EXPECT_NEAR(s.time(), 1.5f, 1e-3f);
    s.setPitch(0.0f);
    host.advanceFrames(30);
    EXPECT_NEAR(s.time(), 1.5f, 1e-3f) << "pitch 0 holds playback";
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, TheGlobalPauseFreezesEverySourceUntilItEnds) {
    AudioSource& music = source(tone(2.0f), true);
    AudioSource& shot = source(tone(0.2f));
    music.play();
    host.advanceFrames(30);
    Audio& audio = host.service<Audio>();
    audio.setPause(true);
    shot.play(); // started during the pause: waits with everything else
    audio.playClipAtPoint(tone(0.2f), {0, 0, 5});
    // Two seconds of pause, ten times the length of the short clips. Had they run on, both would
    // have ended by now.
    host.advanceFrames(120);
    EXPECT_NEAR(music.time(), 0.5f, 1e-3f);
    EXPECT_TRUE(music.isPlaying()) << "paused by the host, not stopped";
    EXPECT_FLOAT_EQ(shot.time(), 0.0f);
    EXPECT_TRUE(shot.isPlaying());
    EXPECT_EQ(audio.pointVoiceCount(), 1u);

    audio.setPause(false);
    // A tenth of a second: the music goes on from 0.5 to 0.6, and the shot begins its clip now.
    host.advanceFrames(6);
    EXPECT_NEAR(music.time(), 0.6f, 1e-3f);
    EXPECT_NEAR(shot.time(), 0.1f, 1e-3f);
    // Brings the short sounds to 0.3 s since the pause ended, past their length of 0.2 s.
    host.advanceFrames(12);
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_EQ(audio.pointVoiceCount(), 0u) << "the point sound ends with its clip";
}

TEST_F(AudioSourceTest, LoopingWrapsAndStopPauseRewindOrHold) {
    AudioSource& s = source(tone(0.5f), true);
    s.play();
    host.advanceFrames(75); // 1.25 s
    EXPECT_TRUE(s.isPlaying());
    // 1.25 s into a clip of 0.5 s is two full rounds and 0.25 s of the third.
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    host.advanceFrames(30);
    // Continues from the held position, unlike play, which rewinds. Six frames later the time is
    // 0.25 + 0.1.
    s.unPause();
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
    host.advanceFrames(6);
    EXPECT_NEAR(s.time(), 0.35f, 1e-3f);

    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "play starts again from the beginning";
    host.advanceFrames(6);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    s.setLoop(false);
    s.play();
    // Set after play, because play begins at 0 and would discard an earlier position. From 0.45
    // the next 0.1 s crosses the clip end at 0.5.
    s.setTime(0.45f);
    host.advanceFrames(6);
    EXPECT_FALSE(s.isPlaying()) << "without loop it ends at the clip end";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipWithoutStoppingIt) {
    AudioSource& s = source(tone(3.0f));
    s.play();
    host.advanceFrames(30);
    s.playOneShot(tone(0.25f), 0.5f);
    s.playOneShot(tone(0.5f));
    EXPECT_EQ(s.oneShotCount(), 2u);
    host.advanceFrames(18); // 0.3 s
    EXPECT_TRUE(s.isPlaying());
    // 30 frames before the one-shots and 18 after them make 0.8 s.
    EXPECT_NEAR(s.time(), 0.8f, 1e-3f) << "the clip ran on under the one-shots";
    EXPECT_EQ(s.oneShotCount(), 1u) << "the short one has ended";
    // 31 frames since the one-shots started, about 0.517 s, which is just past the longer one's
    // half second.
    host.advanceFrames(13);
    EXPECT_EQ(s.oneShotCount(), 0u);

    // A one-shot on a source that is not playing leaves it not playing, and stop ends it.
    AudioSource& idle = source(tone(1.0f));
    idle.playOneShot(tone(1.0f));
    host.advanceFrames(3);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.oneShotCount(), 1u);
    idle.stop();
    EXPECT_EQ(idle.oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingSilences) {
    auto& s = host.createObject("engine").addComponent<AudioSource>(
        AudioSourceDesc{.clip = tone(1.0f), .loop = true});
    // Checked before any frame has run: adding the component is enough to start it.
    EXPECT_TRUE(s.isPlaying());
    host.advanceFrames(30);
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_FALSE(s.isPlaying()) << "a source on an inactive object cannot play";
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "cannot play a disabled audio source"));
    // Activating the object starts the clip again from 0. It does not resume at the half second
    // reached before it was switched off.
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    s.setClip(tone(2.0f));
    EXPECT_FALSE(s.isPlaying()) << "a new clip stops the old one";
}

TEST_F(AudioSourceTest, PointSoundsEndWithTheirScene) {
    host.scenes().registry().add("A", 0, [](Host&) {});
    host.scenes().registry().add("B", 1, [](Host&) {});
    host.scenes().loadScene("A");
    // The clip lasts 5 s and only ten frames are played, so it is the scene change that ends the
    // voice and not its clip.
    host.service<Audio>().playClipAtPoint(tone(5.0f), {1, 2, 3}, 0.7f);
    host.advanceFrames(10);
    ASSERT_EQ(host.service<Audio>().pointVoiceCount(), 1u);
    EXPECT_NEAR(host.service<Audio>().pointVoices()[0].time(), 10.0 / 60, 1e-4);
    host.scenes().loadScene("B");
    // Read without advancing a frame, so the voices must be gone by the time loadScene returns.
    EXPECT_EQ(host.service<Audio>().pointVoiceCount(), 0u);
}

} // namespace
