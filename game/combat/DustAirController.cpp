#include "game/combat/DustAirController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Heliwing::Controllers {

void DustAirController::SetIntensity(float value) {
    _intensity = std::clamp(value, 0.0f, 1.0f);
    color.a = _intensity;
}

void DustAirController::SetSensitive(float value) { _sensitive = std::clamp(value, 0.0f, 1.0f); }

void DustAirController::start() {
    if (::engine::ParticleSystem* dust = DustParticleSystem.get()) {
        const ::engine::Color& c = dust->startColor();
        color = {c.r, c.g, c.b, _intensity};
    }
}

void DustAirController::VisualizeDustGround(float distance, const ::engine::Vec3& point) {
    ::engine::ParticleSystem* dust = DustParticleSystem.get();
    if (!dust) return;
    const bool show = MaxDustDistance > distance;
    dust->object().setActive(show);
    if (!show) return;
    dust->transform().setPosition(point);
    const float t = std::clamp(distance / MaxDustDistance, 0.0f, 1.0f);
    const float alpha = ::engine::math::lerp(color.a * engine, color.a * _sensitive, t);
    dust->setStartColor({color.r, color.g, color.b, alpha});
}

} // namespace Heliwing::Controllers
