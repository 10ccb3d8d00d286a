// A rectangle of a texture with a pivot, as UI images and icons show it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    TexturePtr texture;
    // Pixel rectangle within the texture: x, y from the bottom-left, width, height.
    Vec4 rect{0, 0, 0, 0};
    // Pivot in fractions of the rect (0.5, 0.5 is the centre).
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Pixels kept unstretched at each edge when a sliced image draws it: left, bottom, right, top.
    Vec4 border{0, 0, 0, 0};
    std::string name;

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        s->texture = std::move(texture);
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
