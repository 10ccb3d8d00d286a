/*
 * Allocates the filled pixel store, with a negative width or height becoming zero.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, Rgba8 fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

} // namespace engine
