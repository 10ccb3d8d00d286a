/*
 * Enabling puts the light in its host's Lights; disabling takes it out if that service is found.
 */
#include "engine/render/Light.h"

#include "engine/core/Host.h"
#include "engine/render/Lights.h"

namespace engine {

void Light::onEnable() {
    host().service<Lights>().add(*this);
}

void Light::onDisable() {
    if (auto* lights = host().findService<Lights>()) lights->remove(*this);
}

} // namespace engine
