#include "engine/desktop/GlTextureCache.h"

namespace engine {

GlTextureCache::GlTextureCache(const GlApi& gl) : gl_(gl) {
    gl_.GenTextures(1, &white_);
    upload(white_, Texture(1, 1, Rgba8{255, 255, 255, 255}));
    uploads_ = 0;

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
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    ++uploads_;
}

GLuint GlTextureCache::get(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() != static_cast<std::size_t>(texture->width()) * texture->height())
        return white_;
    Entry& entry = entries_[texture.get()];
    // An expired owner at the same address is a new texture that happens to live where an old one did.
    const bool fresh = entry.name == 0 || entry.owner.expired();
    if (entry.name == 0) gl_.GenTextures(1, &entry.name);
    // A texture assigned over with another picture starts its version again: its size tells.
    if (fresh || entry.version != texture->version() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        upload(entry.name, *texture);
        entry.owner = texture;
        entry.version = texture->version();
        entry.width = texture->width();
        entry.height = texture->height();
    }
    return entry.name;
}

void GlTextureCache::collect() {
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.owner.expired()) return false;
        gl_.DeleteTextures(1, &item.second.name);
        return true;
    });
}

} // namespace engine
