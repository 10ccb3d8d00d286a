#include "engine/desktop/UiGeometry.h"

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
        if (item.graphic->kind() == GraphicKind::Image)
            appendImage(batch, item, static_cast<const Image&>(*item.graphic));
        else
            appendText(batch, item, static_cast<const Text&>(*item.graphic));
    }
}

void UiGeometry::appendImage(SpriteBatch& batch, const DrawItem& item, const Image& image) {
    if (item.color.a <= 0) return;
    const UiRect area = image.drawRect(item.rect, item.pivot);
    if (area.width() <= 0 || area.height() <= 0) return;
    const std::vector<Vec2> points = image.visibleTriangles(area);
    const SpritePtr& sprite = image.sprite();
    const bool textured = sprite && sprite->texture;
    const TexturePtr texture = textured ? sprite->texture : nullptr;
    const UvRect uv = textured ? spriteUv(*sprite) : UvRect{};
    const Rotation2D turn(item.rect.min + item.pivot * item.rect.size(), item.rotation);
    const bool turned = item.rotation != 0;
    auto vertex = [&](Vec2 p) {
        // Texture coordinates follow each point's place in the rect, so a part-filled gauge
        // shows the matching part of its sprite rather than a squeezed whole.
        const Vec2 t = (p - area.min) / area.size();
        return Vertex2D{turned ? turn.apply(p) : p, uv.min + t * uv.size, item.color};
    };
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
