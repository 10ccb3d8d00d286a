// The ears of the scene, usually on the main camera: placed sounds are heard from here.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
