// One of a list of clips, chosen at random, played once at a point in the world.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Host.h"
#include "game/combat/CombatRandom.h"

namespace Heliwing {

inline void PlayRandomClipAt(engine::Host& host, const std::vector<engine::AudioClipPtr>& clips,
                             const engine::Vec3& position) {
    if (clips.empty()) return;
    const int pick = CombatRandom::of(host).intInclusive(0, static_cast<int>(clips.size()) - 1);
    const engine::AudioClipPtr& clip = clips[static_cast<std::size_t>(pick)];
    if (clip) host.service<engine::Audio>().playClipAtPoint(clip, position);
}

} // namespace Heliwing
