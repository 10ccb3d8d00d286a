/*
 * Hashes the light's matrix, the map's size and the casters byte by byte with FNV-1a; begin
 * restarts the hash, addCaster extends it and stale compares it with the kept one.
 */
#include "engine/desktop/ShadowMapCache.h"

#include <cstring>

namespace engine {

namespace {
constexpr std::uint64_t fnvOffset = 14695981039346656037ull, fnvPrime = 1099511628211ull;
}

void ShadowMapCache::mix(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        building_ = (building_ ^ p[i]) * fnvPrime;
}

void ShadowMapCache::begin(const Mat4& worldToLight, int size) {
    building_ = fnvOffset;
    mix(&worldToLight, sizeof worldToLight);
    mix(&size, sizeof size);
}

void ShadowMapCache::addCaster(const void* mesh, std::uint64_t version, const Mat4& model) {
    mix(&mesh, sizeof mesh);
    mix(&version, sizeof version);
    mix(&model, sizeof model);
}

bool ShadowMapCache::stale() {
    if (valid_ && building_ == drawn_) return false;
    // Kept before the caller draws, so asking again in the same frame gives false.
    drawn_ = building_;
    valid_ = true;
    return true;
}

} // namespace engine
