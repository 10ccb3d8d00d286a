// The 32 object layers by name ("Default", "Water", ...) and the masks built from them. Layer
// names are project-wide settings, so the table is process-wide; the built-in names are fixed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int count = 32;
    static constexpr int defaultLayer = 0;
    static constexpr int transparentFX = 1;
    static constexpr int ignoreRaycast = 2;
    static constexpr int water = 4;
    static constexpr int ui = 5;

    static constexpr std::uint32_t everything = 0xffffffffu;
    static constexpr std::uint32_t nothing = 0;
    static constexpr std::uint32_t bit(int layer) {
        return layer >= 0 && layer < count ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    // What a ray sees when no mask is given: every layer but "Ignore Raycast".
    static constexpr std::uint32_t defaultRaycastLayers = everything & ~(1u << ignoreRaycast);

    // The index of a named layer, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or an index outside 0-31.
    static const std::string& layerToName(int layer);
    // Names a user layer. Built-in layers keep their names; an index outside 0-31 or a name
    // another layer already has is refused with a logged error. Returns whether it took.
    static bool setName(int layer, std::string name);
    // The mask of the named layers; an unknown name is logged and contributes nothing.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static bool isBuiltIn(int layer);
};

} // namespace engine
