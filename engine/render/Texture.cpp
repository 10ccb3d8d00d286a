#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t Texture::freshVersion() {
    // Pictures are decoded on the engine's worker thread too.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(int width, int height, Rgba8 fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

} // namespace engine
