/*
 * Keeps one process-wide table of 32 layer names and answers lookups in both directions. The other
 * methods work through that table: mask resolves names with nameToLayer, and setName uses the same
 * lookup to keep non-empty names unique. An empty string marks an unnamed layer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on the first call, so the built-in names are in place before any lookup, even one made
// during static initialisation.
std::array<std::string, Layers::count>& names() {
    static std::array<std::string, Layers::count> table = [] {
        std::array<std::string, Layers::count> t;
        t[Layers::defaultLayer] = "Default";
        t[Layers::transparentFX] = "TransparentFX";
        t[Layers::ignoreRaycast] = "Ignore Raycast";
        t[Layers::water] = "Water";
        t[Layers::ui] = "UI";
        return t;
    }();
    return table;
}

} // namespace

bool Layers::isBuiltIn(int layer) {
    return layer == defaultLayer || layer == transparentFX || layer == ignoreRaycast || layer == water ||
           layer == ui;
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 at the start.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < count; ++i)
        if (table[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    if (layer < 0 || layer >= count) return none;
    return names()[static_cast<std::size_t>(layer)];
}

bool Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= count) {
        Log::error("layer " + std::to_string(layer) + " does not exist (layers are 0-31)");
        return false;
    }
    if (isBuiltIn(layer)) {
        Log::error("layer " + std::to_string(layer) + " is built in and keeps its name \"" +
                   layerToName(layer) + "\"");
        return false;
    }
    int other = nameToLayer(name);
    // Giving a layer its present name again is allowed. An empty name finds no owner, so several
    // layers can have their names cleared.
    if (other >= 0 && other != layer) {
        Log::error("layer name \"" + name + "\" is already used by layer " + std::to_string(other));
        return false;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t m = 0;
    // Bits are combined with or, so a repeated name changes nothing: "Default" and "Water" give 1
    // | 16 = 17.
    for (std::string_view n : layerNames) {
        int layer = nameToLayer(n);
        if (layer < 0)
            Log::warning("no layer is named \"" + std::string(n) + "\"");
        else
            m |= bit(layer);
    }
    return m;
}

} // namespace engine
