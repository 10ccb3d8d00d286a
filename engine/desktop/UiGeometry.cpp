/*
 * Turns draw items into textured triangles in a sprite batch. The draw list is walked in order and
 * each item goes to the image or the text path by its graphic's kind; sliced images branch off
 * again into a grid of nine pieces, while other images take their triangles from the image itself.
 * Texts and GUI labels are handed to TextLayout with a filled-in placement. Nothing is kept
 * between calls, so the order of calls on a batch is the order of its triangles.
 */
#include "engine/desktop/UiGeometry.h"

#include <algorithm>

#include "engine/desktop/Rotation2D.h"
#include "engine/desktop/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Where a sprite lies in its texture, as texture coordinates with v up.
struct UvRect {
    Vec2 min{0, 0};
    Vec2 size{1, 1};
};

// The texture must not be null; both callers test it first. An empty texture or sprite rect falls
// back to the whole texture, which also avoids a division by zero. A sprite at (16, 0) sized 32 x
// 32 in a 64 x 64 texture gives min (0.25, 0) and size (0.5, 0.5).
UvRect spriteUv(const Sprite& sprite) {
    const Texture& t = *sprite.texture;
    if (t.width() <= 0 || t.height() <= 0 || sprite.rect.z <= 0 || sprite.rect.w <= 0) return {};
    const Vec2 texSize{static_cast<float>(t.width()), static_cast<float>(t.height())};
    return {Vec2{sprite.rect.x, sprite.rect.y} / texSize, Vec2{sprite.rect.z, sprite.rect.w} / texSize};
}

} // namespace

void UiGeometry::appendDrawList(SpriteBatch& batch, const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        if (!item.graphic) continue;
        // The kind alone decides the cast, and whatever is not an image is taken for a text, so a
        // new kind of graphic needs a branch of its own here.
        if (item.graphic->kind() == GraphicKind::Image)
            appendImage(batch, item, static_cast<const Image&>(*item.graphic));
        else
            appendText(batch, item, static_cast<const Text&>(*item.graphic));
    }
}

void UiGeometry::appendSliced(SpriteBatch& batch, const DrawItem& item, const Sprite& sprite) {
    const UiRect area = item.rect;
    const UvRect uv = spriteUv(sprite);
    const Vec2 texSize{static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height())};
    // Border pixels to screen pixels: 100 canvas units per sprite unit, `scale` pixels per canvas unit.
    const float toScreen = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit * item.scale : item.scale;
    Vec2 lo{sprite.border.x * toScreen, sprite.border.y * toScreen};
    Vec2 hi{sprite.border.z * toScreen, sprite.border.w * toScreen};
    // A rect smaller than its corners shrinks them evenly rather than folding over.
    const Vec2 size = area.size();
    // Corners of 30 + 30 pixels in a rect 40 wide give 40 / 60, so each becomes 20 wide and the
    // middle column vanishes. One factor serves both axes, so the corners keep their proportions.
    const float fit = std::min({1.0f, lo.x + hi.x > 0 ? size.x / (lo.x + hi.x) : 1.0f,
                                lo.y + hi.y > 0 ? size.y / (lo.y + hi.y) : 1.0f});
    lo *= fit;
    hi *= fit;
    const float xs[4] = {area.min.x, area.min.x + lo.x, area.max.x - hi.x, area.max.x};
    const float ys[4] = {area.min.y, area.min.y + lo.y, area.max.y - hi.y, area.max.y};
    // The texture side of the borders is not multiplied by `fit`: a shrunken corner still shows
    // its whole artwork.
    const Vec2 uvLo = Vec2{sprite.border.x, sprite.border.y} / texSize, uvHi = Vec2{sprite.border.z, sprite.border.w} / texSize;
    const float us[4] = {uv.min.x, uv.min.x + uvLo.x, uv.min.x + uv.size.x - uvHi.x, uv.min.x + uv.size.x};
    const float vs[4] = {uv.min.y, uv.min.y + uvLo.y, uv.min.y + uv.size.y - uvHi.y, uv.min.y + uv.size.y};
    const Rotation2D turn(item.rect.min + item.pivot * item.rect.size(), item.rotation);
    const bool turned = item.rotation != 0;
    auto vertex = [&](int i, int j) {
        const Vec2 p{xs[i], ys[j]};
        return Vertex2D{turned ? turn.apply(p) : p, {us[i], vs[j]}, item.color};
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Pieces without area are left out; a sprite with no border comes down to the middle
            // piece alone.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            batch.addTriangle(vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1), sprite.texture);
            batch.addTriangle(vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1), sprite.texture);
        }
}

void UiGeometry::appendImage(SpriteBatch& batch, const DrawItem& item, const Image& image) {
    if (item.color.a <= 0) return;
    // Slicing fills the item's own rect and never asks the image for its draw rect. A sliced image
    // without a sprite or texture goes on to the plain path below.
    if (image.type() == ImageType::Sliced && image.sprite() && image.sprite()->texture) {
        if (item.rect.width() > 0 && item.rect.height() > 0) appendSliced(batch, item, *image.sprite());
        return;
    }
    const UiRect area = image.drawRect(item.rect, item.pivot);
    // The vertex lambda divides by the area's size, so an empty area must stop here.
    if (area.width() <= 0 || area.height() <= 0) return;
    const std::vector<Vec2> points = image.visibleTriangles(area);
    const SpritePtr& sprite = image.sprite();
    const bool textured = sprite && sprite->texture;
    const TexturePtr texture = textured ? sprite->texture : nullptr;
    const UvRect uv = textured ? spriteUv(*sprite) : UvRect{};
    // The pivot is taken in the item's rect, not in `area`, so an image whose draw rect differs
    // still turns about its element's pivot.
    const Rotation2D turn(item.rect.min + item.pivot * item.rect.size(), item.rotation);
    const bool turned = item.rotation != 0;
    auto vertex = [&](Vec2 p) {
        // Texture coordinates follow each point's place in the rect, so a part-filled gauge
        // shows the matching part of its sprite rather than a squeezed whole.
        const Vec2 t = (p - area.min) / area.size();
        return Vertex2D{turned ? turn.apply(p) : p, uv.min + t * uv.size, item.color};
    };
    // Points come in threes; the bound copes with an empty list and ignores an incomplete last
    // triple.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        batch.addTriangle(vertex(points[i]), vertex(points[i + 1]), vertex(points[i + 2]), texture);
}

void UiGeometry::appendText(SpriteBatch& batch, const DrawItem& item, const Text& text) {
    if (item.color.a <= 0 || text.text().empty()) return;
    TextLayout::append(batch, text.text(),
                       TextPlacement{.rect = item.rect,
                                     .alignment = text.alignment(),
                                     .pixelSize = TextLayout::pixelSize(static_cast<float>(text.fontSize()), item.scale),
                                     .color = item.color,
                                     .rotation = item.rotation,
                                     .pivot = item.pivot,
                                     .shadow = TextLayout::shadowFor(item.color)});
}

void UiGeometry::appendGuiCommands(SpriteBatch& batch, const std::vector<GuiCommand>& commands,
                                   float screenHeight) {
    for (const GuiCommand& c : commands) {
        // The flip swaps the edges: on a screen 720 high, a rect from y 10 to 30 becomes 690 to
        // 710, its top edge turning into max.y.
        const UiRect rect{{c.rect.x, screenHeight - c.rect.yMax()}, {c.rect.xMax(), screenHeight - c.rect.y}};
        if (c.kind == GuiCommand::Kind::Texture) {
            if (c.texture) batch.addRect(rect.min, rect.max, c.color, c.texture);
        } else {
            TextLayout::append(batch, c.text,
                               TextPlacement{.rect = rect,
                                             .alignment = TextAnchor::UpperLeft,
                                             .pixelSize = guiFontSize,
                                             .color = c.color,
                                             .shadow = TextLayout::shadowFor(c.color)});
        }
    }
}

} // namespace engine
