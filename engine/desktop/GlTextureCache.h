// The GL copies of the engine's textures: uploaded the first time something draws them and again
// whenever the texture's version moves on; freed once the texture itself is gone. Also the two
// ways textures are sampled: clamped for UI pictures, repeating with mipmaps for surfaces.
// UI pictures are drawn near their own size and get no mipmaps; a surface's mipmaps are made on
// the processor the first time a surface shows the texture: software GL would otherwise compile
// a blit shader for them, a quarter of a second before the first picture.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/desktop/GlApi.h"
#include "engine/render/Texture.h"

namespace engine {

class GlTextureCache {
public:
    explicit GlTextureCache(const GlApi& gl);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture showing `texture` as it is now; a plain white one for no texture (or one
    // without pixels), so untextured drawing needs no other shader.
    // `Surface` also makes sure the mipmaps the surface sampler reads are there.
    enum class Use { Ui, Surface };
    GLuint get(const TexturePtr& texture, Use use = Use::Surface);
    GLuint white() const { return white_; }
    GLuint uiSampler() const { return uiSampler_; }
    GLuint surfaceSampler() const { return surfaceSampler_; }

    // Frees the copies of textures nobody holds any more.
    void collect();
    std::size_t size() const { return entries_.size(); }
    // Uploads so far, first ones and repeats.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint name = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool mipmaps = false;
    };
    void upload(GLuint name, const Texture& texture);
    void uploadMipmaps(GLuint name, const Texture& texture);

    const GlApi& gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint uiSampler_ = 0;
    GLuint surfaceSampler_ = 0;
    std::uint64_t uploads_ = 0;
};

} // namespace engine
