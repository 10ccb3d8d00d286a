/*
 * Finds the mesh to draw through the object's mesh filter and keeps this renderer listed in the
 * host's Renderers service while enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderers.h"

namespace engine {

MeshFilter* MeshRenderer::meshFilter() const {
    // The search runs only while the remembered reference yields null, so a filter added later is
    // still found.
    if (MeshFilter* known = filter_.get()) return known;
    MeshFilter* found = getComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(found);
    return found;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = meshFilter();
    // Without vertices there is no box to transform, so the base class's empty box is used.
    if (!filter || !filter->mesh() || filter->mesh()->vertexCount() == 0) return Renderer::bounds();
    return filter->mesh()->bounds().transformed(transform().localToWorldMatrix());
}

void MeshRenderer::onEnable() {
    host().service<Renderers>().add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* renderers = host().findService<Renderers>()) renderers->remove(*this);
}

} // namespace engine
