// A slow zoom-in: lowers the field of view of the camera on its object by 12 degrees per
// second of game time while it is wider than `_fov`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class FOV : public engine::Behaviour {
public:
    float _fov = 60;
    engine::Ref<engine::Camera> cam;

protected:
    void onEnable() override;
    void update() override;
};
