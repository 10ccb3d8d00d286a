/*
 * Manages a renderer's material slots, with owned_ running parallel to materials_ to mark the
 * slots that hold a private copy. Setters store shared materials and clear the marks, while the
 * non-const getters go through makeOwn first. Whatever changes the length of one list must change
 * the other.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
// Gives sharedMaterial something lasting to refer to when there are no slots.
const MaterialPtr noMaterial;
}

const MaterialPtr& Renderer::sharedMaterial() const {
    return materials_.empty() ? noMaterial : materials_.front();
}

void Renderer::setSharedMaterial(MaterialPtr material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

void Renderer::makeOwn(std::size_t slot) {
    // Copying only once keeps earlier changes to the private material.
    if (owned_[slot]) return;
    auto& m = materials_[slot];
    if (m) {
        auto copy = std::make_shared<Material>(*m);
        copy->name = m->name + " (Instance)";
        m = std::move(copy);
    } else {
        m = std::make_shared<Material>();
    }
    owned_[slot] = true;
}

const MaterialPtr& Renderer::material() {
    if (materials_.empty()) {
        // Adds a null slot, which makeOwn then fills with a new material.
        materials_.emplace_back();
        owned_.push_back(false);
    }
    makeOwn(0);
    return materials_.front();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        makeOwn(i);
    return materials_;
}

Bounds Renderer::bounds() const {
    return {transform().position(), {0, 0, 0}};
}

} // namespace engine
