/*
 * Blends keyframed clips onto an object and its children. Each added clip gets a state with its
 * own time, weight and fade; play, crossFade and playQueued only change these states or the queue,
 * and advance does the rest. It moves times and fades, has applyPose mix the enabled states into
 * one pose, halts those that ended, then lets startQueued begin a waiting clip.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void Animation::addClip(AnimationClipPtr clip, std::string name) {
    if (!clip) {
        Log::error("Animation on '" + this->name() + "': addClip without a clip");
        return;
    }
    if (name.empty()) name = clip->name;
    // Replacing a clip also drops its queued entries and ends the life of the old state.
    removeClip(name);
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
    std::erase(queue_, name);
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::setClip(AnimationClipPtr clip) {
    // A null clip clears the default. play() finds the default by name, so a state must exist
    // under it.
    if (clip && !state(clip->name)) addClip(clip);
    defaultClip_ = std::move(clip);
}

void Animation::enable(AnimationState& s, float weight) {
    // Time restarts only for a state that was off. Callers that want a restart regardless zero the
    // time first, as playQueued and startQueued do.
    if (!s.enabled_) s.time_ = 0;
    s.enabled_ = true;
    s.ending_ = false;
    s.weight_ = weight;
    s.targetWeight_ = weight;
    s.fadeRate_ = 0;
}

void Animation::halt(AnimationState& s) {
    s.enabled_ = false;
    s.ending_ = false;
    s.weight_ = 0;
    s.targetWeight_ = 0;
    s.fadeRate_ = 0;
    s.time_ = 0;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        Log::warning("Animation on '" + this->name() + "': the clip '" + std::string(name) +
                     "' could not be played because it was not found");
        return false;
    }
    // The queue is left alone, so clips already waiting still follow once this one ends.
    for (auto& s : states_)
        if (s.get() != target) halt(*s);
    enable(*target, 1.0f);
    return true;
}

bool Animation::play() {
    return defaultClip_ && play(defaultClip_->name);
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    AnimationState* target = state(name);
    if (!target) {
        Log::warning("Animation on '" + this->name() + "': the clip '" + std::string(name) +
                     "' could not be faded in because it was not found");
        return;
    }
    if (fadeLength <= 0) {
        play(name);
        return;
    }
    // Weight per second for a full fade from 0 to 1: 0.3 s gives about 3.33. Weights partway
    // finish sooner, so a target fading out at 0.4 climbs back to 1 in 0.18 s. A target already at
    // 1 gets rate 0, so advance skips its fade.
    const float rate = 1.0f / fadeLength;
    if (!target->enabled_) enable(*target, 0.0f);
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = target->weight_ < 1.0f ? rate : 0.0f;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        s->targetWeight_ = 0.0f;
        s->fadeRate_ = rate;
    }
}

bool Animation::playQueued(std::string_view name, QueueMode mode) {
    AnimationState* s = state(name);
    if (!s) {
        Log::warning("Animation on '" + this->name() + "': the clip '" + std::string(name) +
                     "' could not be queued because it was not found");
        return false;
    }
    if (mode == QueueMode::PlayNow) {
        s->time_ = 0;
        enable(*s, 1.0f);
        return true;
    }
    queue_.emplace_back(name);
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled_;
}

// Also counts clips that are fading out, at speed 0, or held at their end by ClampForever; each of
// these keeps the queue waiting.
bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::stop() {
    for (auto& s : states_)
        halt(*s);
    queue_.clear();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) halt(*s);
}

// The most specific setting wins, so a Default state on a Loop clip loops even if the component
// says Once. The result is never Default.
WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    if (s.wrapMode_ != WrapMode::Default) return s.wrapMode_;
    if (s.clip().wrapMode != WrapMode::Default) return s.clip().wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

void Animation::updateSampleTime(AnimationState& s) const {
    const float length = s.length();
    switch (effectiveWrap(s)) {
    case WrapMode::Loop:
        s.sampleTime_ = length > 0 ? math::repeat(s.time_, length) : 0.0f;
        break;
    case WrapMode::PingPong:
        s.sampleTime_ = length > 0 ? math::pingPong(s.time_, length) : 0.0f;
        break;
    case WrapMode::ClampForever:
        s.sampleTime_ = std::clamp(s.time_, 0.0f, length);
        break;
    case WrapMode::Default:
    case WrapMode::Once:
        s.sampleTime_ = std::clamp(s.time_, 0.0f, length);
        break;
    }
}

void Animation::advance(float seconds) {
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled_) continue;
        s.time_ += seconds * s.speed_;
        if (s.fadeRate_ > 0) {
            s.weight_ = math::moveTowards(s.weight_, s.targetWeight_, s.fadeRate_ * seconds);
            // The equality test depends on moveTowards landing exactly on the target. A finished
            // fade to 0 ends the state; one to 1 just stops fading.
            if (s.weight_ == s.targetWeight_) {
                s.fadeRate_ = 0;
                if (s.targetWeight_ <= 0) s.ending_ = true;
            }
        }
        const WrapMode mode = effectiveWrap(s);
        // A clip of length 1 at time 0.99, stepped by 0.02, reaches 1.01 and ends, but its sample
        // time is clamped to 1, so the final key is still posed. With negative speed it ends on
        // passing below 0.
        if ((mode == WrapMode::Once || mode == WrapMode::Default) && (s.time_ >= s.length() || s.time_ < 0))
            s.ending_ = true;
        updateSampleTime(s);
    }
    // Halting comes after posing because halt() zeroes the weight and would lose the last pose.
    // The queue comes after halting because startQueued waits until nothing is enabled.
    applyPose();
    for (auto& s : states_)
        if (s->ending_) halt(*s);
    startQueued();
}

void Animation::sample() {
    for (auto& s : states_)
        if (s->enabled_) updateSampleTime(*s);
    applyPose();
}

// Averages by weight per transform and channel, then writes the results at the end. Dividing by
// the summed weight means positions 0 and 4 at weights 0.25 and 0.75 give 3, and a lone clip at
// weight 0.3 still poses fully. Channels without a curve keep their current value.
void Animation::applyPose() {
    struct Blend {
        Transform* target;
        Vec3 position{0, 0, 0};
        float positionWeight = 0;
        Quat rotation{0, 0, 0, 0};
        float rotationWeight = 0;
        Vec3 scale{0, 0, 0};
        float scaleWeight = 0;
    };
    std::vector<Blend> blends;
    for (const auto& sp : states_) {
        const AnimationState& s = *sp;
        const float w = s.weight_;
        if (!s.enabled_ || w <= 0) continue;
        for (const PathCurves& c : s.clip().curves()) {
            Transform* t = c.path.empty() ? &transform() : transform().find(c.path);
            if (!t) continue;
            auto it =
                std::find_if(blends.begin(), blends.end(), [t](const Blend& b) { return b.target == t; });
            if (it == blends.end()) {
                blends.push_back({t});
                // push_back may have moved the entries, so the iterator is taken again.
                it = blends.end() - 1;
            }
            if (c.position) {
                it->position += c.position->sample(s.sampleTime_) * w;
                it->positionWeight += w;
            }
            if (c.rotation) {
                Quat q = c.rotation->sample(s.sampleTime_);
                // Keep every rotation in the same hemisphere, so the weighted sum takes the short way.
                if (it->rotationWeight > 0 && glm::dot(it->rotation, q) < 0) q = -q;
                it->rotation = it->rotation + q * w;
                it->rotationWeight += w;
            }
            if (c.scale) {
                it->scale += c.scale->sample(s.sampleTime_) * w;
                it->scaleWeight += w;
            }
        }
    }
    for (const Blend& b : blends) {
        if (b.positionWeight > 0) b.target->setLocalPosition(b.position / b.positionWeight);
        // Normalising takes out the summed weight, so no division is needed.
        if (b.rotationWeight > 0) b.target->setLocalRotation(glm::normalize(b.rotation));
        if (b.scaleWeight > 0) b.target->setLocalScale(b.scale / b.scaleWeight);
    }
}

void Animation::startQueued() {
    // At most one clip starts per step. It stands at time 0 and is first posed by the next
    // advance, after that has moved its time on.
    if (queue_.empty() || isPlaying()) return;
    std::string next = std::move(queue_.front());
    queue_.pop_front();
    if (AnimationState* s = state(next)) {
        s->time_ = 0;
        enable(*s, 1.0f);
    }
}

void Animation::onEnable() {
    host().service<AnimationSystem>().add(*this);
    // onDisable leaves the states as they are, so clips still enabled resume from their old times
    // and the default is not played over them.
    if (playAutomatically && defaultClip_ && !isPlaying()) play(defaultClip_->name);
}

void Animation::onDisable() {
    if (auto* system = host().findService<AnimationSystem>()) system->remove(*this);
}

} // namespace engine
