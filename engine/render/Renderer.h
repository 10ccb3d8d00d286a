// What draws an object: an enabled switch and a list of material slots. Materials are shared
// between renderers until `material()` asks for this renderer's own copy.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    // The material in slot 0 as shared with every renderer that uses it: a change to it
    // shows on all of them. Null when the renderer has none.
    const MaterialPtr& sharedMaterial() const;
    void setSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own material in slot 0. The first call copies the shared material and
    // puts the copy in its place here only, so later changes leave the other renderers
    // alone; later calls return the same copy. A renderer without a material gets a new one.
    const MaterialPtr& material();
    // Every slot made this renderer's own, as `material()` does for slot 0.
    const std::vector<MaterialPtr>& materials();
    bool ownsMaterial(std::size_t slot = 0) const { return slot < owned_.size() && owned_[slot]; }

    // Where the object is drawn, in world space; empty at the object's position when there
    // is nothing to draw.
    virtual Bounds bounds() const;

    // Where the host's renderer list keeps this one (none while it is not enabled).
    static constexpr std::size_t noSlot = static_cast<std::size_t>(-1);

protected:
    Renderer() = default;

private:
    friend class Renderers;
    void makeOwn(std::size_t slot);

    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
    std::size_t registrySlot_ = noSlot;
};

} // namespace engine
