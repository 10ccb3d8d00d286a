/*
 * Holds one main voice and a list of one-shots, and lends them to the audio service for each
 * block. Settings live on the source and are copied into the voices at gathering, so a change of
 * volume, pitch or position reaches sounds already playing with the next block. After the mix, the
 * finished flags decide what ends. One pause flag covers the main voice and the one-shots alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

AudioSource::AudioSource(const AudioSourceDesc& desc)
    : clip_(desc.clip), loop_(desc.loop), playOnAwake_(desc.playOnAwake) {
    setVolume(desc.volume);
    setPitch(desc.pitch);
    setSpatialBlend(desc.spatialBlend);
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // One-shots are left in place, and clearing the shared pause flag lets held ones go on.
    playing_ = false;
    paused_ = false;
    main_ = {};
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}
void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 1e-3f);
    // The far limit is never below the near one: 5 and 2 become 5 and 5.
    maxDistance_ = std::max(maxDistance, minDistance_);
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on '" + name() + "': cannot play a disabled audio source");
        return;
    }
    main_ = {};
    main_.clip = clip_;
    playing_ = true;
    paused_ = false;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    main_ = {};
    oneShots_.clear();
}

void AudioSource::pause() {
    // With nothing to hold the flag stays clear; otherwise a one-shot started later would wait for
    // unPause.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::setTime(float seconds) {
    // The voice gets its clip in play and loses it in stop or setClip, so a time set before the
    // first play has no effect. Once set, 0.5 s in a 44100 Hz clip is frame 22050.
    if (!main_.clip) return;
    const double frames = static_cast<double>(main_.clip->frames());
    main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->frequency(), 0.0, frames);
    main_.finished = false;
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on '" + name() + "': cannot play a disabled audio source");
        return;
    }
    // The scale has no upper limit, so a scale of 2 at volume 0.8 gives 1.6.
    OneShot shot{Voice{}, std::max(volumeScale, 0.0f)};
    shot.voice.clip = clip;
    oneShots_.push_back(std::move(shot));
}

void AudioSource::applySettings(Voice& voice, float volumeScale) const {
    voice.pitch = pitch_;
    voice.volume = mute_ ? 0.0f : volume_ * volumeScale;
    voice.spatialBlend = spatialBlend_;
    voice.minDistance = minDistance_;
    voice.maxDistance = maxDistance_;
    voice.worldPosition = transform().position();
}

void AudioSource::gatherVoices(std::vector<Voice*>& out) {
    if (paused_) return;
    if (playing_) {
        applySettings(main_, 1.0f);
        main_.loop = loop_;
        out.push_back(&main_);
    }
    for (OneShot& shot : oneShots_) {
        applySettings(shot.voice, shot.volumeScale);
        out.push_back(&shot.voice);
    }
}

void AudioSource::afterMix() {
    // The voice keeps its clip but goes back to 0, so time() reads 0 after a natural end.
    if (playing_ && main_.finished) {
        playing_ = false;
        main_.position = 0;
        main_.finished = false;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.voice.finished; });
}

void AudioSource::onEnable() {
    host().service<Audio>().add(*this);
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
    if (auto* audio = host().findService<Audio>()) audio->remove(*this);
}

} // namespace engine
