/*
 * Draws each vehicle as a signed distance function: negative inside the shape, zero on its edge,
 * positive outside. Parts are joined by taking the smallest distance, and ShapeTextures turns the
 * result into a texture that becomes a sprite. Each icon is made on the first call for it and the
 * same sprite is returned afterwards.
 */
#include "scenes/menus/ToyIcons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShapeTextures.h"

namespace scenes::ui {
namespace {

using engine::ShapeTextures;
using engine::Vec2;

// The coordinates in the shapes below are pixels in this square, so changing it alone would crop
// or shrink the drawings within it.
constexpr int side = 128; // pixels; shown at 64 canvas units

float circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
float box(Vec2 p, Vec2 c, Vec2 half, float r) {
    return ShapeTextures::boxDistance(p, c, half, r);
}
// Rows run down the picture: y = 0 is the top.
engine::SpritePtr make(float (*shape)(Vec2)) {
    auto texture = ShapeTextures::fromDistance(side, side, shape);
    return engine::Sprite::create(texture, {0.5f, 0.5f}, ShapeTextures::pixelsPerUnit);
}

float car(Vec2 p) {
    const float body = box(p, {64, 74}, {54, 18}, 12);
    const float cabin = box(p, {58, 50}, {28, 16}, 12);
    const float wheels = std::min(circle(p, {32, 94}, 15), circle(p, {96, 94}, 15));
    // A gap around each wheel keeps them apart from the body.
    const float arches = std::min(circle(p, {32, 94}, 19), circle(p, {96, 94}, 19));
    // Taking the larger of the body and the negated arches cuts the arches out; the wheels are
    // added after the cut, or they would vanish too. At (32, 77) the wheel distance is 2 and the
    // negated arch is also 2, so the point falls in the gap.
    return std::min(std::max(std::min(body, cabin), -arches), wheels);
}

float helicopter(Vec2 p) {
    const float cabin = box(p, {54, 68}, {30, 22}, 20);
    const float tail = box(p, {94, 62}, {26, 6}, 6);
    const float fin = box(p, {116, 54}, {6, 14}, 5);
    const float mast = box(p, {54, 38}, {4, 8}, 2);
    const float rotor = box(p, {54, 30}, {50, 4}, 4);
    const float skids = std::min(box(p, {54, 104}, {36, 4}, 4), std::min(box(p, {38, 96}, {3, 8}, 2), box(p, {70, 96}, {3, 8}, 2)));
    return std::min({cabin, tail, fin, mast, rotor, skids});
}

float boat(Vec2 p) {
    // A hull wider at the deck than at the keel.
    const float depth = std::clamp((p.y - 70) / 26, 0.0f, 1.0f);
    // The half width depends on the row: 56 at y = 70, 47 at y = 83 and 38 at y = 96.
    const float hull = box(p, {64, 83}, {56 - depth * 18, 13}, 8);
    const float cabin = box(p, {52, 58}, {24, 12}, 8);
    const float mast = box(p, {80, 40}, {3, 26}, 2);
    const float flag = box(p, {92, 22}, {10, 7}, 3);
    return std::min({hull, cabin, mast, flag});
}

} // namespace

engine::SpritePtr carIcon() {
    static const engine::SpritePtr icon = make(car);
    return icon;
}
engine::SpritePtr helicopterIcon() {
    static const engine::SpritePtr icon = make(helicopter);
    return icon;
}
engine::SpritePtr boatIcon() {
    static const engine::SpritePtr icon = make(boat);
    return icon;
}

// The match is exact and case-sensitive; any other name, an empty one included, gets the boat.
engine::SpritePtr vehicleIcon(const std::string& vehicle) {
    if (vehicle == "Car") return carIcon();
    if (vehicle == "Helicopter") return helicopterIcon();
    return boatIcon();
}

} // namespace scenes::ui
