// The dust cloud the rotor wash raises on the ground below a low-flying helicopter: shown only
// below MaxDustDistance, thicker the nearer the ground and the stronger the engine.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Heliwing::Controllers {

class DustAirController : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> DustParticleSystem;
    float MaxDustDistance = 10;
    float _intensity = 1;
    float _sensitive = 0.2f;
    engine::Color color{};
    float engine = 0;

    float Intensity() const { return _intensity; }
    // Clamped to 0 … 1; the cloud's base alpha follows.
    void SetIntensity(float value);
    float Sensitive() const { return _sensitive; }
    void SetSensitive(float value);
    void ProgressEngineValue(float engineValue) { engine = engineValue; }
    void VisualizeDustGround(float distance, const engine::Vec3& point);

protected:
    void start() override;
};

} // namespace Heliwing::Controllers
