// Friendly UI shapes made in code from signed distances: white pictures whose alpha is the
// shape's smooth (anti-aliased) coverage, so an image's colour tints them. Rounded boxes and
// rings come with a sprite border for nine-slicing, so one small texture draws a button or a
// card of any size with round corners; a blurred box is a soft shadow. Icons (stars, discs)
// are square. Made once and shared: calling again with the same arguments returns the same texture.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class ShapeTextures {
public:
    // Texture pixels per canvas unit for the shapes: drawn at twice the size they show at, so
    // edges stay crisp on high-density screens.
    static constexpr float pixelsPerUnit = 200.0f;

    // `signedDistance` in pixels (negative inside) at each pixel centre; `blur` widens the edge.
    static TexturePtr fromDistance(int width, int height, const std::function<float(Vec2)>& signedDistance,
                                   float blur = 0);

    // A rounded box, corner radius in canvas units; `blur` (canvas units) softens it into a shadow.
    static SpritePtr roundedBox(float radius, float blur = 0);
    // The outline of a rounded box, `thickness` canvas units wide.
    static SpritePtr roundedRing(float radius, float thickness);
    // A five-pointed star, a disc, and a padlock, `size` canvas units across.
    static SpritePtr star(float size);
    static SpritePtr disc(float size, float blur = 0);
    static SpritePtr padlock(float size);

    // Signed distances for composing icons, in the icon's own pixels.
    static float boxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
    static float starDistance(Vec2 p, Vec2 centre, float outer, float inner);
};

} // namespace engine
