/*
 * Keeps one GL texture per engine texture and brings it up to date when get() is asked for it.
 * upload() replaces the full-size picture when the entry is out of date, and uploadMipmaps() adds
 * the smaller levels, built by halve(), for surface use only. Entries hold weak references, so
 * they keep no texture alive, and collect() deletes the GL names whose textures are gone. The GL
 * context must be current from construction to destruction.
 */
#include "engine/desktop/GlTextureCache.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The next mipmap level: each pixel the mean of the (up to) four it covers.
std::vector<Rgba8> halve(const std::vector<Rgba8>& from, int width, int height, int& halfWidth, int& halfHeight) {
    // A side already at 1 stays 1, so a 5 by 2 picture becomes 2 by 1 and then 1 by 1.
    halfWidth = std::max(1, width / 2);
    halfHeight = std::max(1, height / 2);
    std::vector<Rgba8> to(static_cast<std::size_t>(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x) {
            // The clamp only acts on a side of 1 pixel, where both indices become 0 and that pixel
            // counts twice.
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            const Rgba8* corners[4] = {&from[static_cast<std::size_t>(y0) * width + x0],
                                       &from[static_cast<std::size_t>(y0) * width + x1],
                                       &from[static_cast<std::size_t>(y1) * width + x0],
                                       &from[static_cast<std::size_t>(y1) * width + x1]};
            int r = 0, g = 0, b = 0, a = 0;
            for (const Rgba8* c : corners) {
                r += c->r;
                g += c->g;
                b += c->b;
                a += c->a;
            }
            // Adding 2 rounds to nearest: a sum of 1019 gives 255, not 254. The largest sum, 1020,
            // also gives 255, so the casts lose nothing.
            to[static_cast<std::size_t>(y) * halfWidth + x] = {static_cast<std::uint8_t>((r + 2) / 4),
                                                               static_cast<std::uint8_t>((g + 2) / 4),
                                                               static_cast<std::uint8_t>((b + 2) / 4),
                                                               static_cast<std::uint8_t>((a + 2) / 4)};
        }
    return to;
}

} // namespace

GlTextureCache::GlTextureCache(const GlApi& gl) : gl_(gl) {
    gl_.GenTextures(1, &white_);
    // One pixel is its own whole mipmap chain.
    upload(white_, Texture(1, 1, Rgba8{255, 255, 255, 255}));
    // The white pixel's upload is left out of the count.
    uploads_ = 0;

    // Sampler settings override the texture's own, so one GL texture serves both uses. This
    // sampler reads level 0 alone, which is all that upload() fills.
    gl_.GenSamplers(1, &uiSampler_);
    gl_.SamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.SamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.SamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.SamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.GenSamplers(1, &surfaceSampler_);
    gl_.SamplerParameteri(surfaceSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.SamplerParameteri(surfaceSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.SamplerParameteri(surfaceSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.SamplerParameteri(surfaceSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_)
        gl_.DeleteTextures(1, &entry.name);
    gl_.DeleteTextures(1, &white_);
    gl_.DeleteSamplers(1, &uiSampler_);
    gl_.DeleteSamplers(1, &surfaceSampler_);
}

void GlTextureCache::upload(GLuint name, const Texture& t) {
    gl_.BindTexture(GL_TEXTURE_2D, name);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Stored top row first: row 0 lands at t = 0, and the shaders sample at 1 - v.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t.pixels().data());
    ++uploads_;
}

void GlTextureCache::uploadMipmaps(GLuint name, const Texture& t) {
    gl_.BindTexture(GL_TEXTURE_2D, name);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Each level is made from the one before, down to 1 by 1. A texture of that size has no
    // further levels and skips the loop.
    std::vector<Rgba8> level = t.pixels();
    int width = t.width(), height = t.height();
    for (int n = 1; width > 1 || height > 1; ++n) {
        int w = 0, h = 0;
        level = halve(level, width, height, w, h);
        width = w;
        height = h;
        gl_.TexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
}

GLuint GlTextureCache::get(const TexturePtr& texture, Use use) {
    // The pixel count has to match the size because the GL reads width times height pixels from
    // the array.
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() != static_cast<std::size_t>(texture->width()) * texture->height())
        return white_;
    // A texture not met before gets a blank entry here, whose name of 0 marks it as new.
    Entry& entry = entries_[texture.get()];
    // An expired owner at the same address is a new texture that happens to live where an old one did.
    const bool fresh = entry.name == 0 || entry.owner.expired();
    if (entry.name == 0) gl_.GenTextures(1, &entry.name);
    // A texture assigned over with another picture takes that picture's version; its size is checked too.
    if (fresh || entry.version != texture->version() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        upload(entry.name, *texture);
        entry.owner = texture;
        entry.version = texture->version();
        entry.width = texture->width();
        entry.height = texture->height();
        // Any smaller levels still show the old picture. They are rebuilt at the next surface use;
        // the UI sampler does not read them.
        entry.mipmaps = false;
    }
    if (use == Use::Surface && !entry.mipmaps) {
        uploadMipmaps(entry.name, *texture);
        entry.mipmaps = true;
    }
    return entry.name;
}

void GlTextureCache::collect() {
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.owner.expired()) return false;
        // Deleted before the entry goes, since the entry holds the only record of the name.
        gl_.DeleteTextures(1, &item.second.name);
        return true;
    });
}

} // namespace engine
