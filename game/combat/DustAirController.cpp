/*
 * Places a dust particle system at a given ground point and sets its opacity from the distance,
 * the engine value and two factors kept within 0 to 1.
 */
#include "game/combat/DustAirController.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Heliwing::Controllers {

void DustAirController::SetIntensity(float value) {
    _intensity = std::clamp(value, 0.0f, 1.0f);
    color.a = _intensity;
}

void DustAirController::SetSensitive(float value) { _sensitive = std::clamp(value, 0.0f, 1.0f); }

void DustAirController::start() {
    // The tint comes from the system itself; only its alpha is replaced.
    if (engine::ParticleSystem* dust = DustParticleSystem.get()) color = dust->startColor().withAlpha(_intensity);
}

void DustAirController::VisualizeDustGround(float distance, const engine::Vec3& point) {
    engine::ParticleSystem* dust = DustParticleSystem.get();
    if (!dust) return;
    const bool shown = MaxDustDistance > distance;
    dust->object().setActive(shown);
    if (!shown) return;
    dust->transform().setPosition(point);
    const float t = engine::math::clamp01(MaxDustDistance != 0 ? distance / MaxDustDistance : 1.0f);
    // With color.a 1, engine 1, _sensitive 0.2 and a distance of 5 out of 10, t is 0.5 and alpha
    // is 0.6.
    const float alpha = engine::math::lerp(color.a * engine, color.a * _sensitive, t);
    dust->setStartColor(color.withAlpha(alpha));
}

} // namespace Heliwing::Controllers
