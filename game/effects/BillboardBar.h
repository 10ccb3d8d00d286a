// Faces the same way as `m_Camera` every frame (a health bar or label that always reads flat).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class BillboardBar : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> m_Camera;

protected:
    void update() override;
};
