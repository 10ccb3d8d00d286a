/*
 * Stores properties in separate maps for floats, colours and texture slots, so one name may exist
 * in more than one of them. Setters raise version_, while getters look up without inserting and
 * fall back to a default. A texture, its offset and its scale share one slot per name, reached
 * through slot() for writing and findSlot() for reading.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader_(std::move(shaderName)) {
    // Present from the start, so a new material reads as white here instead of the clear colour
    // given for an absent property.
    colors_.emplace(std::string(colorProperty), Color::white());
}

void Material::setShaderName(std::string shader) {
    shader_ = std::move(shader);
    ++version_;
}

void Material::setFloat(std::string_view property, float value) {
    // The map's std::less<> comparator lets find take the string_view as it is; a std::string is
    // built only when the property is new.
    if (auto it = floats_.find(property); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
    ++version_;
}

float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setColor(std::string_view property, const Color& value) {
    if (auto it = colors_.find(property); it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(property), value);
    ++version_;
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

Material::TextureSlot& Material::slot(std::string_view property) {
    // Raised before the caller writes through the returned reference, so reads must go through
    // findSlot(). Setting only an offset creates a slot with a null texture and scale (1, 1), and
    // hasProperty then reports the name.
    ++version_;
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

const Material::TextureSlot* Material::findSlot(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::setTexture(std::string_view property, TexturePtr texture) {
    slot(property).texture = std::move(texture);
}

TexturePtr Material::getTexture(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->texture : nullptr;
}

void Material::setTextureOffset(std::string_view property, const Vec2& offset) {
    slot(property).offset = offset;
}

Vec2 Material::getTextureOffset(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->offset : Vec2{0, 0};
}

void Material::setTextureScale(std::string_view property, const Vec2& scale) {
    slot(property).scale = scale;
}

Vec2 Material::getTextureScale(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->scale : Vec2{1, 1};
}

bool Material::hasProperty(std::string_view property) const {
    return floats_.contains(property) || colors_.contains(property) || textures_.contains(property);
}

void Material::enableKeyword(std::string_view keyword) {
    // emplace tells whether the keyword was new, so enabling it twice raises the version once.
    if (keywords_.emplace(keyword).second) ++version_;
}

void Material::disableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) {
        keywords_.erase(it);
        ++version_;
    }
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

} // namespace engine
