#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace engine {

Audio::Audio() : mixer_(std::make_unique<NullMixer>()) {}
Audio::~Audio() = default;

void Audio::setMixer(std::unique_ptr<Mixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
    // The count is in frames at the old mixer's rate, which the new one may not share.
    owedFrames_ = 0;
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::playClipAtPoint(const AudioClipPtr& clip, const Vec3& position, float volume) {
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.spatialBlend = 1.0f;
    v.worldPosition = position;
    pointVoices_.push_back(std::move(v));
}

void Audio::mix(int frames) {
    if (frames <= 0) return;
    gathered_.clear();
    for (AudioSource* s : sources_)
        s->gatherVoices(gathered_);
    for (Voice& v : pointVoices_)
        gathered_.push_back(&v);

    MixInput input;
    input.voices = gathered_;
    input.volume = muted_ ? 0.0f : volume_;
    if (AudioListener* l = listener()) {
        input.listenerPosition = l->transform().position();
        input.listenerRotation = l->transform().rotation();
    }
    const int channels = std::max(mixer_->channels(), 1);
    block_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    mixer_->mix(input, block_.data(), frames, channels, mixer_->rate());

    // A source's afterMix may not remove sources, so the list can be walked directly.
    for (AudioSource* s : sources_)
        s->afterMix();
    std::erase_if(pointVoices_, [](const Voice& v) { return v.finished; });
}

void Audio::beginFrame(Host& host) {
    // A suspended app is silent and its sounds stand where they were, as under the global pause.
    if (paused_ || host.suspended()) return;
    owedFrames_ += host.time().unscaledDeltaTime() * static_cast<double>(mixer_->rate());
    // The fraction of a frame left over is carried, so no time is lost between blocks.
    const double whole = std::floor(owedFrames_ + 1e-6);
    owedFrames_ -= whole;
    mix(static_cast<int>(whole));
}

void Audio::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}
void Audio::remove(AudioSource& source) {
    std::erase(sources_, &source);
}
void Audio::add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}
void Audio::remove(AudioListener& l) {
    std::erase(listeners_, &l);
}

} // namespace engine
