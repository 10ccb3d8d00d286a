// A UI image: a sprite (or a plain rectangle without one) tinted by its colour, drawn whole or
// filled part-way (a gauge) horizontally, vertically or radially, optionally keeping the
// sprite's aspect inside its rect.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

// Sliced: the sprite's border stays its own size (its corners round at any size) and only the
// middle stretches.
enum class ImageType { Simple, Filled, Sliced };

struct ImageDesc {
    SpritePtr sprite{};
    Color color = Color::white();
    ImageType type = ImageType::Simple;
    FillSettings fill{};
    bool preserveAspect = false;
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    explicit Image(const ImageDesc& desc = {});
    GraphicKind kind() const override { return GraphicKind::Image; }

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fill_.method; }
    void setFillMethod(FillMethod method) { fill_.method = method; }
    int fillOrigin() const { return fill_.origin; }
    void setFillOrigin(int origin) { fill_.origin = origin; }
    bool fillClockwise() const { return fill_.clockwise; }
    void setFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
    float fillAmount() const { return fill_.amount; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Where the picture lands inside `rect`: the rect itself, or with preserveAspect the
    // largest rect of the sprite's shape inside it, placed by `pivot`.
    UiRect drawRect(const UiRect& rect, Vec2 pivot = {0.5f, 0.5f}) const;
    // The triangles covering what shows of `drawRect`: all of it for a simple image.
    std::vector<Vec2> visibleTriangles(const UiRect& drawRect) const;

private:
    SpritePtr sprite_;
    ImageType type_;
    FillSettings fill_;
    bool preserveAspect_;
};

} // namespace engine
