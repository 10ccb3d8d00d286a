/*
 * Holds pointers to lights without duplicates and finds the sun by a linear search.
 */
#include "engine/render/Lights.h"

#include <algorithm>

#include "engine/render/Light.h"

namespace engine {

void Lights::add(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void Lights::remove(Light& light) {
    std::erase(lights_, &light);
}

Light* Lights::sun() const {
    // The type is read on each call, so a light switched to Directional after being added counts
    // at once.
    for (Light* light : lights_)
        if (light->type() == LightType::Directional) return light;
    return nullptr;
}

} // namespace engine
