// The host's sound: the global pause, the listener volume, sounds played at a point in the
// world, and the mixer that every playing source goes through once a frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Voice.h"
#include "engine/core/HostService.h"

namespace engine {

class AudioListener;
class AudioSource;
class Host;

class Audio : public HostService {
public:
    Audio();
    ~Audio() override;

    // Headless hosts keep the null mixer; the desktop build installs one that is heard.
    void setMixer(std::unique_ptr<Mixer> mixer);
    Mixer& mixer() { return *mixer_; }

    // While paused nothing advances: sources keep their playback time and stay playing, and
    // what was started meanwhile begins when the pause ends.
    void setPause(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // The listener volume over everything, 0..1.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Silences everything without touching the volume the game set (the window lost the focus).
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    // Plays the clip once, placed at `position`, belonging to no object; it ends with the clip
    // or when the scene unloads.
    void playClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume = 1.0f);
    std::size_t pointVoiceCount() const { return pointVoices_.size(); }
    const std::vector<Voice>& pointVoices() const { return pointVoices_; }

    // The first enabled listener; null when there is none.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Mixes one block of `frames` frames now: every playing voice moves on by that much.
    // The host calls it each frame with the frame's real time; tests and benchmarks may call it.
    void mix(int frames);
    // The last block mixed, interleaved in the mixer's format.
    const std::vector<float>& lastBlock() const { return block_; }

    // Step 1 of the frame: the real time since the last frame is mixed, unless paused.
    void beginFrame(Host& host) override;
    void sceneUnloading(Host&) override { pointVoices_.clear(); }

    // Registration, from the components' onEnable and onDisable.
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void add(AudioListener& listener);
    void remove(AudioListener& listener);

private:
    std::unique_ptr<Mixer> mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<Voice> pointVoices_;
    std::vector<Voice*> gathered_;
    std::vector<float> block_;
    double owedFrames_ = 0;
    float volume_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
};

} // namespace engine
