/*
 * Switches the mesh renderers of the listed objects together, skipping empty references and
 * objects without a renderer; the objects themselves stay active. start publishes this instance
 * through Static.
 */
#include "game/racing/PositoningMeshContols.h"

#include "engine/render/MeshRenderer.h"

void PositoningMeshContols::start() {
    Static = this;
    DisableMesh();
}

void PositoningMeshContols::EnableMesh() { SetRenderers(true); }

void PositoningMeshContols::DisableMesh() { SetRenderers(false); }

void PositoningMeshContols::SetRenderers(bool enabled) {
    for (const auto& mesh : meshes)
        if (engine::Object* o = mesh.get())
            if (auto* renderer = o->getComponent<engine::MeshRenderer>()) renderer->setEnabled(enabled);
}
