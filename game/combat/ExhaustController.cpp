#include "game/combat/ExhaustController.h"

#include "engine/core/Object.h"

namespace Heliwing::Controllers {

void ExhaustController::VisualizeExhaustAir(float engineValue) {
    if (Exhaust.empty()) return;
    auto setAll = [this](bool active) {
        for (auto& system : Exhaust)
            if (engine::ParticleSystem* s = system.get()) s->object().setActive(active);
    };
    if (engineValue == 0) {
        setAll(false);
        return;
    }
    // Only the first system is looked at: once it runs, all of them were switched on together.
    engine::ParticleSystem* first = Exhaust.front().get();
    if (first && !first->object().activeSelf()) setAll(true);
}

} // namespace Heliwing::Controllers
