// The named-clip player: plays keyframed clips on its object and the children they name,
// cross-fades between them, and queues one to follow the others. Advanced with game time in
// the host's animation step, after every update.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

enum class QueueMode {
    CompleteOthers, // starts once every playing clip has ended
    PlayNow,        // starts at once, alongside what plays
};

class Animation : public Component {
public:
    // Adds (or replaces) a clip under `name`, or under the clip's own name when empty.
    void addClip(AnimationClipPtr clip, std::string name = {});
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;

    // The clip played when the component becomes enabled, if `playAutomatically`.
    const AnimationClipPtr& clip() const { return defaultClip_; }
    void setClip(AnimationClipPtr clip);
    bool playAutomatically = true;
    // For clips and states whose own wrap mode is Default; Default here means Once.
    WrapMode wrapMode = WrapMode::Default;

    // Plays the clip at full weight and stops every other; a clip already playing carries
    // on from where it is. False (with a warning) for an unknown name.
    bool play(std::string_view name);
    bool play();
    // Fades the clip in and every other playing clip out over `fadeLength` seconds; the
    // faded-out clips stop when their weight reaches 0.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    // With CompleteOthers the clip starts from its beginning once nothing else plays (never,
    // while a looping clip plays); with PlayNow it joins what plays at once.
    bool playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    std::size_t queuedCount() const { return queue_.size(); }

    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Stops every clip and drops the queue; times go back to 0.
    void stop();
    void stop(std::string_view name);

    // Moves every playing clip on by `seconds` (times each state's speed), finishes fades,
    // puts the blended pose on the transforms, then starts a queued clip if its turn came.
    void advance(float seconds);
    // Puts the pose at the current times on the transforms without moving time on.
    void sample();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    WrapMode effectiveWrap(const AnimationState& s) const;
    void updateSampleTime(AnimationState& s) const;
    void applyPose();
    void startQueued();
    void enable(AnimationState& s, float weight);
    static void halt(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationClipPtr defaultClip_;
    std::deque<std::string> queue_;
};

} // namespace engine
