// Plays clips on an object: the main clip (play, stop, pause, loop, playback time) and
// one-shots layered over it. Playback time advances with real time times the pitch, and
// stands still while the host's audio is paused.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioSourceDesc {
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
};

class AudioSource : public Component {
public:
    explicit AudioSource(const AudioSourceDesc& desc = {});

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops what was playing; the next play starts it.
    void setClip(AudioClipPtr clip);
    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // 0..3; 0 holds playback where it is, 0.5 plays at half speed and an octave down.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Plays the clip each time the source becomes enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // 0 heard the same everywhere, 1 placed at the object's position.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistances(float minDistance, float maxDistance);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    // Plays the clip from its start (restarting it when it was playing). Without a clip, or
    // on a source that is not enabled on an active object, nothing plays.
    void play();
    // Ends the clip and every one-shot; the playback time goes back to 0.
    void stop();
    // Holds the clip and one-shots where they are until unPause (or play, which restarts).
    void pause();
    void unPause();
    // True from play until stop, pause or the end of a clip that does not loop.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Playback time of the clip in seconds; setting it moves playback there.
    float time() const { return static_cast<float>(main_.time()); }
    void setTime(float seconds);

    // Plays `clip` once over whatever is playing, at volume() × volumeScale; it does not
    // touch the main clip, its time or isPlaying.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // For the Audio service: the voices to mix now, with this frame's settings and position.
    void gatherVoices(std::vector<Voice*>& out);
    // After a block: clips that ended stop, finished one-shots go.
    void afterMix();

protected:
    void onEnable() override;
    // Disabling or deactivating silences the source, as stop() does.
    void onDisable() override;

private:
    void applySettings(Voice& voice, float volumeScale) const;

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool mute_ = false;

    Voice main_;
    struct OneShot {
        Voice voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace engine
