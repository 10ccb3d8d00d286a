/*
 * Spawns links from the warhead's own position toward targets that pass the range, cone and count
 * tests, visiting them in the order liveTagged gives.
 */
#include "game/combat/ChainDamage.h"

#include "engine/core/Host.h"
#include "game/combat/Aiming.h"

namespace Heliwing::Weapons {

void ChainDamage::Initialize() {
    // Shared by all tags; the test below lets NumberChain + 1 copies through.
    int count = 0;
    for (const std::string& tag : TargetTag) {
        float best = static_cast<float>(Distance);
        for (engine::Object* candidate : liveTagged(host(), tag)) {
            const engine::Vec3 p = candidate->transform().position();
            const float d = glm::distance(transform().position(), p);
            const float c = cosineTo(transform(), p);
            // With targets ahead at 80, 90 and 40, links go to 80 and 40. The range shrinks even
            // when no link is spawned, so a nearer object outside the cone still rules out farther
            // ones after it.
            if (d < best) {
                if (ChainObject && c >= Direction && count <= NumberChain) {
                    engine::Object& link = host().instantiate(ChainObject, transform().position(), transform().rotation());
                    link.transform().lookAt(p);
                    ++count;
                }
                best = d;
            }
        }
    }
}

} // namespace Heliwing::Weapons
