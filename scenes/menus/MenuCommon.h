// What both menu scenes carry: the camera, the looping music on the object "AudioSource", the
// button click and the fade panel with its controller, drawn above everything else.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/render/Camera.h"

namespace scenes {

struct MenuCommon {
    engine::Camera* camera = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Object* fadeCanvas = nullptr;
};

MenuCommon buildMenuCommon(engine::Host& host);

} // namespace scenes
