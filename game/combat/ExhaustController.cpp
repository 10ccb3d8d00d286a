/*
 * Switches a group of particle systems on or off together, depending on whether the engine value
 * is zero.
 */
#include "game/combat/ExhaustController.h"

#include "engine/core/Object.h"

namespace Heliwing::Controllers {

void ExhaustController::VisualizeExhaustAir(float engineValue) {
    if (Exhaust.empty()) return;
    auto setAll = [this](bool on) {
        for (auto& system : Exhaust)
            if (engine::ParticleSystem* s = system.get()) s->object().setActive(on);
    };
    if (engineValue == 0) {
        setAll(false);
        return;
    }
    // The first system's own active flag stands for the whole group, so a running engine does not
    // reactivate every system on each call.
    engine::ParticleSystem* first = Exhaust.front().get();
    if (first && !first->object().activeSelf()) setAll(true);
}

} // namespace Heliwing::Controllers
