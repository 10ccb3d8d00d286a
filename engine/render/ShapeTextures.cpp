/*
 * Draws UI shapes by sampling a signed distance function at each pixel centre and turning the
 * distance into alpha. Each sprite method passes the cache a key and a lambda, which runs only
 * when the key is new and works in texture pixels. Boxes and rings also get a stretch border; the
 * other icons become plain sprites. The cache is the only shared state.
 */
#include "engine/render/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace engine {
namespace {

constexpr float pi = 3.14159265f;

// Shapes are asked for by every button of every menu: one texture each, made once.
SpritePtr cached(const std::string& key, const std::function<SpritePtr()>& make) {
    // Keeps a reference to each sprite for the rest of the run; callers with the same key share
    // one object, so changing its border or pivot affects them all.
    static std::map<std::string, SpritePtr> made;
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, make()).first;
    return it->second;
}

// The key holds six decimals, as in "box:12.000000:0.000000", so sizes closer than that can share
// a sprite.
std::string keyOf(const char* kind, float a, float b = 0) {
    return std::string(kind) + ":" + std::to_string(a) + ":" + std::to_string(b);
}

// Two pixels per canvas unit, rounded up: 7.2 units give 14.4, so 15. The floor of 1 keeps a zero
// size from making an empty texture.
int pixels(float canvasUnits) {
    return std::max(1, static_cast<int>(std::ceil(canvasUnits * ShapeTextures::pixelsPerUnit / 100.0f)));
}

SpritePtr sliced(TexturePtr texture, float borderPixels) {
    auto sprite = Sprite::create(std::move(texture), {0.5f, 0.5f}, ShapeTextures::pixelsPerUnit);
    sprite->border = {borderPixels, borderPixels, borderPixels, borderPixels};
    return sprite;
}

} // namespace

TexturePtr ShapeTextures::fromDistance(int width, int height, const std::function<float(Vec2)>& d, float blur) {
    auto t = std::make_shared<Texture>(width, height, Rgba8{255, 255, 255, 0});
    std::vector<Rgba8>& px = t->mutablePixels();
    // Half the fade's width in pixels. Without blur, coverage is 1 at distance -0.5, 0.5 on the
    // outline and 0 at +0.5; a blur of 4 reaches 4.5 pixels each way.
    const float edge = 0.5f + std::max(blur, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float distance = d({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            float coverage = std::clamp(0.5f - distance / (2.0f * edge), 0.0f, 1.0f);
            if (blur > 0) coverage = coverage * coverage * (3 - 2 * coverage);
            px[static_cast<std::size_t>(y) * width + x].a = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return t;
}

float ShapeTextures::boxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    // Measured from an inner box shrunk by the radius: positive parts give the distance outside
    // it, the larger negative one the depth inside. Subtracting the radius then rounds the
    // corners.
    const Vec2 q = glm::abs(p - centre) - (halfSize - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float ShapeTextures::starDistance(Vec2 p, Vec2 centre, float outer, float inner) {
    // Distance to the star's outline as a polygon of ten corners, negative inside.
    Vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = pi / 2 + static_cast<float>(i) * pi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        // Rows run down the picture: the star's top point is at low y.
        corners[i] = centre + Vec2{std::cos(angle), -std::sin(angle)} * r;
    }
    float best = 1e9f;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const Vec2 a = corners[i], b = corners[j];
        const Vec2 e = b - a, w = p - a;
        const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::length(w - e * t));
        // Each edge crossed to the right of p flips the flag, so an odd count means inside. Level
        // edges fail the y test, which keeps the division from meeting zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

SpritePtr ShapeTextures::roundedBox(float radius, float blur) {
    return cached(keyOf("box", radius, blur), [=] {
        const float r = static_cast<float>(pixels(radius)), b = blur > 0 ? static_cast<float>(pixels(blur)) : 0;
        // Leaves 2b + 1 pixels of margin around the box and two in the middle to stretch. With r =
        // 10 and b = 0 the side is 24, the box spans 1 to 23 and the border is 11.
        const int side = static_cast<int>(2 * (r + 2 * b) + 4);
        const Vec2 centre{side * 0.5f, side * 0.5f};
        const Vec2 half = centre - Vec2(2 * b + 1);
        auto texture = fromDistance(side, side, [&](Vec2 p) { return boxDistance(p, centre, half, r); }, b);
        return sliced(texture, r + 2 * b + 1);
    });
}

SpritePtr ShapeTextures::roundedRing(float radius, float thickness) {
    return cached(keyOf("ring", radius, thickness), [=] {
        const float r = static_cast<float>(pixels(radius)), w = static_cast<float>(pixels(thickness));
        const int side = static_cast<int>(2 * r + 6);
        const Vec2 centre{side * 0.5f, side * 0.5f};
        const Vec2 half = centre - Vec2(1);
        auto texture = fromDistance(side, side, [&](Vec2 p) {
            const float d = boxDistance(p, centre, half, r);
            // Negative from the outline to w pixels inside it, so the ring grows inward and never
            // into the margin.
            return std::abs(d + w * 0.5f) - w * 0.5f;
        });
        return sliced(texture, r + 1);
    });
}

SpritePtr ShapeTextures::star(float size) {
    return cached(keyOf("star", size), [=] {
        const int side = pixels(size);
        // Below the middle, because the top point reaches further from the centre than the lowest
        // two.
        const Vec2 centre{side * 0.5f, side * 0.53f};
        const float outer = side * 0.48f;
        auto texture = fromDistance(side, side, [&](Vec2 p) {
            // Rounded points: the star shrunk, then grown back by a round margin.
            return starDistance(p, centre, outer - side * 0.05f, outer * 0.45f) - side * 0.05f;
        });
        return Sprite::create(texture, {0.5f, 0.5f}, pixelsPerUnit);
    });
}

SpritePtr ShapeTextures::disc(float size, float blur) {
    return cached(keyOf("disc", size, blur), [=] {
        const int side = pixels(size);
        const float b = blur > 0 ? static_cast<float>(pixels(blur)) : 0;
        const Vec2 centre{side * 0.5f, side * 0.5f};
        // The fade ends b + 0.5 pixels outside the radius, within this margin, so the texture's
        // edge does not cut it.
        const float r = side * 0.5f - 1 - 2 * b;
        auto texture = fromDistance(side, side, [&](Vec2 p) { return glm::length(p - centre) - r; }, b);
        return Sprite::create(texture, {0.5f, 0.5f}, pixelsPerUnit);
    });
}

SpritePtr ShapeTextures::padlock(float size) {
    return cached(keyOf("lock", size), [=] {
        const int side = pixels(size);
        const float s = static_cast<float>(side);
        const Vec2 bodyCentre{s * 0.5f, s * 0.66f};
        const Vec2 shackleCentre{s * 0.5f, s * 0.42f};
        auto texture = fromDistance(side, side, [&](Vec2 p) {
            const float body = boxDistance(p, bodyCentre, {s * 0.36f, s * 0.26f}, s * 0.08f);
            // The shackle: a ring's upper half, standing on the body.
            float shackle = std::abs(glm::length(p - shackleCentre) - s * 0.22f) - s * 0.06f;
            // The cut at 0.52 of the height lies below the body's top at 0.40, so the body hides
            // it.
            if (p.y > shackleCentre.y + s * 0.1f) shackle = 1e9f;
            const float keyhole = glm::length(p - (bodyCentre + Vec2{0, -s * 0.03f})) - s * 0.06f;
            // The minimum joins body and shackle; the maximum with the negated keyhole cuts the
            // hole out.
            return std::max(std::min(body, shackle), -keyhole);
        });
        return Sprite::create(texture, {0.5f, 0.5f}, pixelsPerUnit);
    });
}

} // namespace engine
