// The host's list of enabled lights, in the order they were enabled. Lights register
// themselves, so the renderer reads the scene's lights without searching the objects.
#pragma once

#include <vector>

#include "engine/core/HostService.h"

namespace engine {

class Light;

class Lights : public HostService {
public:
    void add(Light& light);
    void remove(Light& light);
    const std::vector<Light*>& enabled() const { return lights_; }
    // The first enabled directional light: the one that casts the sun's shadows. Null without one.
    Light* sun() const;

private:
    std::vector<Light*> lights_;
};

} // namespace engine
