// The race's position marker meshes: hidden until go, hidden again when the player finishes.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PositoningMeshContols : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> meshes;
    static inline engine::Ref<PositoningMeshContols> Static;

    void EnableMesh();
    void DisableMesh();

protected:
    void start() override;

private:
    void SetRenderers(bool enabled);
};
