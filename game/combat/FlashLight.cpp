/*
 * Takes LightMult times the frame time off the intensity, so the fade ignores the frame rate.
 */
#include "game/combat/FlashLight.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace Heliwing::Weapons {

void FlashLight::update() {
    if (auto* light = getComponent<engine::Light>()) light->setIntensity(light->intensity() - LightMult * time().deltaTime());
}

} // namespace Heliwing::Weapons
