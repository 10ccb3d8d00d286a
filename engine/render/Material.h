// How a surface looks: a shader name, named float, colour and texture properties (with
// per-texture offset and scale) and shader keywords. Renderers share materials by pointer;
// copying one makes an independent material.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view colorProperty = "_Color";
    static constexpr std::string_view mainTextureProperty = "_MainTex";

    explicit Material(std::string shaderName = "Standard", std::string name = "Material");

    std::string name;

    const std::string& shaderName() const { return shader_; }
    void setShaderName(std::string shader);

    // The "_Color" and "_MainTex" properties under their usual names.
    Color color() const { return getColor(colorProperty); }
    void setColor(const Color& c) { setColor(colorProperty, c); }
    TexturePtr mainTexture() const { return getTexture(mainTextureProperty); }
    void setMainTexture(TexturePtr texture) { setTexture(mainTextureProperty, std::move(texture)); }
    Vec2 mainTextureOffset() const { return getTextureOffset(mainTextureProperty); }
    void setMainTextureOffset(const Vec2& offset) { setTextureOffset(mainTextureProperty, offset); }
    Vec2 mainTextureScale() const { return getTextureScale(mainTextureProperty); }
    void setMainTextureScale(const Vec2& scale) { setTextureScale(mainTextureProperty, scale); }

    // Named properties. Reading one that was never set gives 0, a clear colour, no texture,
    // offset (0, 0) and scale (1, 1).
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;
    void setColor(std::string_view property, const Color& value);
    Color getColor(std::string_view property) const;
    void setTexture(std::string_view property, TexturePtr texture);
    TexturePtr getTexture(std::string_view property) const;
    void setTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 getTextureOffset(std::string_view property) const;
    void setTextureScale(std::string_view property, const Vec2& scale);
    Vec2 getTextureScale(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> keywords() const { return {keywords_.begin(), keywords_.end()}; }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    // Bumped by every change, so the renderer re-reads only materials that changed.
    std::uint64_t version() const { return version_; }

private:
    struct TextureSlot {
        TexturePtr texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    TextureSlot& slot(std::string_view property);
    const TextureSlot* findSlot(std::string_view property) const;

    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    std::uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
